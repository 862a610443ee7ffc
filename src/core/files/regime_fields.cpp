#include "core/files/regime_fields.h"

#include <string_view>

#include "core/files/request_sections.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

constexpr std::string_view kRegime = "CRegime";
constexpr std::string_view kFiling = "DAjuizamento";

// Written when it holds something or the file already has it.
void writeWhenUsed(IniFile& file, std::string_view key, const std::string& value, bool used) {
    if (used || file.find(kCurrentMethodSection, key) != nullptr) file.writeString(kCurrentMethodSection, key, value);
}

}  // namespace

void writeRegimeFields(IniFile& file, const CurrentMethodRequest& request) {
    writeWhenUsed(file, kRegime, request.CRegime, !request.CRegime.empty());
    writeWhenUsed(file, kFiling, request.DAjuizamento, checkinteiro(request.DAjuizamento));
}

void readRegimeFields(const IniFile& file, CurrentMethodRequest& request) {
    const std::string* regime = file.find(kCurrentMethodSection, kRegime);
    request.CRegime = regime != nullptr ? *regime : std::string();
    const std::string* filing = file.find(kCurrentMethodSection, kFiling);
    request.DAjuizamento = filing != nullptr ? *filing : std::string(kBlankDate);
}

}  // namespace revalor
