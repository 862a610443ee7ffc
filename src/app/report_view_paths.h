#pragma once
// File names of the report view in the file system's own encoding, as the
// core's file functions take them; shared by the files that make up
// ReportView.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>

namespace revalor::app::report_view_paths {

inline std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

inline QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace revalor::app::report_view_paths
