/*
 * Ties a uniquely named directory under the system's temporary path to one object's lifetime, so
 * paths handed out by it stop being valid once that object is destroyed.
 */
#pragma once
// A temporary data folder for a test, removed when the test ends, with a
// helper that writes raw file bytes into it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace revalor::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("revalor-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the test program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder in its own destructor, while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

    std::filesystem::path write(std::string_view name, std::string_view bytes) const {
        const auto file = path_ / std::string(name);
        // Binary mode keeps CR LF and LF exactly as given.
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::string read(std::string_view name) const {
        std::ifstream in(path_ / std::string(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

}  // namespace revalor::testing
