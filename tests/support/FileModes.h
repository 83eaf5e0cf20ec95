#pragma once
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

// The folder and everything below it whose mode is not its owner's alone: folders 0700, files
// 0600. One line per such entry, "<path> <octal mode>"; counts the files and folders seen.
inline QStringList notPrivate(const QString &root, int *files = nullptr, int *folders = nullptr)
{
    QStringList wrong;
    const auto check = [&](const QString &path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        const bool folder = S_ISDIR(st.st_mode);
        if (folder && folders)
            ++*folders;
        if (!folder && files)
            ++*files;
        if ((st.st_mode & 07777) != (folder ? 0700u : 0600u))
            wrong << QStringLiteral("%1 %2").arg(path).arg(st.st_mode & 07777, 0, 8);
    };
    check(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        check(it.next());
    return wrong;
}
