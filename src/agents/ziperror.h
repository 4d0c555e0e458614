#pragma once

#include <QString>

// Why an archive could not be unpacked: damaged or not a ZIP file, an entry that would land
// outside the target directory, or a file-system failure while writing.
class ZipError
{
public:
    explicit ZipError(QString description)
        : m_description(std::move(description))
    {}

    QString description() const { return m_description; }

private:
    QString m_description;
};
