#pragma once

class StandInService;

// Each call module registers its methods with the service; one function per source file.
void registerConfigApi(StandInService &service);   // ConfigApi.cpp: ios_config
void registerAccountApi(StandInService &service);  // AccountApi.cpp: ios_account

// Registers every module above; called once by the service's constructor.
void registerStandInApis(StandInService &service);
