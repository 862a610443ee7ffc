/*
 * Carries the regime entries between a request and the current method's section, as plain text
 * both ways. Writing decides entry by entry whether to store; reading assigns every one of these
 * fields, so no value of an earlier calculation stays in a reused request.
 */
#include "core/files/regime_fields.h"

#include <string_view>
#include <tuple>

#include "core/files/request_sections.h"
#include "core/regime/requisition_calendar.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

constexpr std::string_view kRegime = "CRegime";
constexpr std::string_view kFiling = "DAjuizamento";
constexpr std::string_view kCitation = "DCitacao";
constexpr std::string_view kRequisition = "CRequisitorio";
constexpr std::string_view kEntity = "CEnte";
constexpr std::string_view kDatabase = "DDataBase";
constexpr std::string_view kPresented = "DApresentacao";

// Written when it holds something or the file already has it.
void writeWhenUsed(IniFile& file, std::string_view key, const std::string& value, bool used) {
    // The second test matters when a file is rewritten in place: after a change back to "Nenhuma",
    // a stored "CRequisitorio" is overwritten instead of being read again as a requisition.
    if (used || file.find(kCurrentMethodSection, key) != nullptr) file.writeString(kCurrentMethodSection, key, value);
}

}  // namespace

void writeRegimeFields(IniFile& file, const CurrentMethodRequest& request) {
    writeWhenUsed(file, kRegime, request.CRegime, !request.CRegime.empty());
    writeWhenUsed(file, kFiling, request.DAjuizamento, checkinteiro(request.DAjuizamento));
    writeWhenUsed(file, kCitation, request.DCitacao, checkinteiro(request.DCitacao));
    // Any caption but "Nenhuma" is kept, one the choices do not have too:
    // the computation refuses it, the file does not lose it.
    const bool requisition = request.CRequisitorio != requisitionCaption(RequisitionKind::None);
    writeWhenUsed(file, kRequisition, request.CRequisitorio, requisition);
    // These three follow the requisition, not their own content: with one, even a blank date is
    // stored; without one, an entity typed earlier is not added to the file.
    writeWhenUsed(file, kEntity, request.CEnte, requisition);
    writeWhenUsed(file, kDatabase, request.DDataBase, requisition);
    writeWhenUsed(file, kPresented, request.DApresentacao, requisition);
}

void readRegimeFields(const IniFile& file, CurrentMethodRequest& request) {
    const std::string* regime = file.find(kCurrentMethodSection, kRegime);
    request.CRegime = regime != nullptr ? *regime : std::string();
    const std::string* filing = file.find(kCurrentMethodSection, kFiling);
    request.DAjuizamento = filing != nullptr ? *filing : std::string(kBlankDate);
    // A default request supplies the values for absent entries, so they follow the defaults of the
    // request type. It must outlive the loop, which holds pointers into it.
    const CurrentMethodRequest blank;
    for (auto [key, field, absent] :
         {std::tuple{kCitation, &request.DCitacao, &blank.DCitacao},
          std::tuple{kRequisition, &request.CRequisitorio, &blank.CRequisitorio},
          std::tuple{kEntity, &request.CEnte, &blank.CEnte}, std::tuple{kDatabase, &request.DDataBase, &blank.DDataBase},
          std::tuple{kPresented, &request.DApresentacao, &blank.DApresentacao}}) {
        // Only a missing entry takes the default; one that is present but empty replaces the field
        // with empty text.
        const std::string* stored = file.find(kCurrentMethodSection, key);
        *field = stored != nullptr ? *stored : *absent;
    }
}

}  // namespace revalor
