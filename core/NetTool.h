#pragma once

// Internet reachability test.
class NetTool final {
public:
    static bool isNetAvaiable();
};
