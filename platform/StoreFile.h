#pragma once
#include <QByteArray>
#include <QString>

// Whole-file writes of the program's stored files. A write either replaces the file with all of
// the new bytes or leaves the old file as it was, and says which. It never writes through a
// symbolic link (a link at the path is replaced by the new file itself), never into a folder
// that lies outside the given root folder, and creates files readable by their owner only.
namespace StoreFile {

constexpr int kFileMode = 0600;
constexpr int kFolderMode = 0700;

// Replaces the file at path with the bytes. root: the folder the file must lie in (after
// resolving links); empty means anywhere. On failure, error (when given) says why.
[[nodiscard]] bool replace(const QString &path, const QByteArray &bytes, const QString &root, QString *error = nullptr);

// Appends the bytes to the file (made when missing), all of them or none. The same rules for
// links and the root.
[[nodiscard]] bool append(const QString &path, const QByteArray &bytes, const QString &root, QString *error = nullptr);

// The checks every write makes before it touches anything: the folder exists, is no link and
// lies in root; the path itself is a regular file that may be written, a link or nothing.
[[nodiscard]] bool checkTarget(const QString &path, const QString &root, QString *error = nullptr);

// Whether the folder lies in root once links are resolved (true for an empty root).
[[nodiscard]] bool folderInside(const QString &folder, const QString &root);

// The kind of thing at path, links not followed.
enum class Kind { Missing, File, Link, Other };
[[nodiscard]] Kind kindOf(const QString &path);

// Makes the folder and its missing parents with mode 0700, and sets 0700 on the folder itself.
// Refuses (false) when the folder or a parent below root is a link or lies outside root.
bool ensureFolder(const QString &folder, const QString &root);

// Renames path to path + ".damaged" (replacing an earlier copy) when it is a regular file;
// true when it was moved.
bool keepAside(const QString &path);

}
