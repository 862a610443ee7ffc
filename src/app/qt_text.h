#pragma once
// Conversions between the core's UTF-8 strings and paths and Qt's strings.
#include <QString>
#include <filesystem>
#include <string>

namespace revalor::app {

inline QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

inline QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

inline std::string toUtf8(const QString& text) { return text.toStdString(); }

inline std::filesystem::path toPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

}  // namespace revalor::app
