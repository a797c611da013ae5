#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// A settings file of sections and keys. Section and key names match without regard to letter
// case; values are kept as written (only the blanks around them are dropped). Comments and blank
// lines survive a save. Changes stay in memory until save(), which writes a temporary file beside
// the target and renames it over the target, so a failed save leaves the old file whole and
// raises an Exception naming the file.
class IniFile
{
public:
    enum class Access
    {
        Shared,  // new files readable by everyone (the suite's shared settings)
        Private, // new files readable and writable by the owner only (per-user settings)
    };

    // Reads the file when it exists; a missing file is an empty one. A file that exists but
    // cannot be read raises an Exception.
    explicit IniFile(QString fileName, Access access = Access::Shared);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const;

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    // "1"/"0" as written by writeBool; anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;                   // as written, in file order
    QStringList keys(const QString& section) const; // as written, in file order
    // Every entry of the section as "key=value", in file order, a key written twice giving two
    // lines: files whose meaning lies in repeated keys read them all here.
    QStringList sectionValues(const QString& section) const;
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool isModified() const;
    void save();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace platform
