#pragma once
#include <QString>

// Documents and Caches folders of the program.
class FileManager final {
public:
    static QString documentsDirectory();
    static QString cachesDirectory();
};
