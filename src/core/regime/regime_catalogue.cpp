/*
 * Lists the regimes on offer and finds one by caption, both from the same ordered list, so a
 * regime added to described() appears in the choice and can be found.
 */
#include "core/regime/regime_catalogue.h"

#include "core/regime/fazenda_regime.h"
#include "core/regime/labour_regime.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

const std::vector<const RegimeDescription*>& described() {
    static const std::vector<const RegimeDescription*> regimes{
        &labourRegime(), &fazendaRegime(FazendaChain::General), &fazendaRegime(FazendaChain::Servants),
        &fazendaRegime(FazendaChain::SocialSecurity)};
    return regimes;
}

}  // namespace

std::vector<std::string> regimeCaptions() {
    std::vector<std::string> captions{std::string(kCivilRegimeCaption)};
    for (const RegimeDescription* regime : described()) captions.push_back(regime->caption);
    return captions;
}

const RegimeDescription* findRegime(std::string_view caption) {
    if (caption.empty() || caption == kCivilRegimeCaption) return nullptr;
    // The match is exact, and calculation files store the caption: rewording one makes files saved
    // with the old text fail below.
    for (const RegimeDescription* regime : described())
        if (regime->caption == caption) return regime;
    throw UserError("Regime desconhecido: " + std::string(caption));
}

}  // namespace revalor
