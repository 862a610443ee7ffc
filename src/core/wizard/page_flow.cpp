/*
 * Works out which wizard pages are shown for the chosen subjects. Next and Back apply the same
 * skip conditions in opposite directions, and the step counter replays the Next path, so a change
 * to one page's condition must be made in both directions.
 */
#include "core/wizard/page_flow.h"

#include "core/text/numbers.h"
#include "core/wizard/control_state.h"

namespace revalor {

namespace {

// Page 4 "Honorários/Multas " holds the fees, the fines and the art. 523
// deadline.
bool showsChargesPage(const WizardSubjects& subjects) { return subjects.fees || subjects.fines || subjects.art523; }

}  // namespace

// Values are matched to the members by position, so this order must follow their declaration in
// WizardSubjects.
WizardSubjects subjectsOf(const CalculationRequestCommon& request) {
    return {request.CAplicajur, request.CAplicajurcomp, request.Chonrarios, request.Cmultas, request.CCustas};
}

// The checks run in ascending order so that skips chain: from page 3 with neither charges nor
// costs, 4 becomes 5, then 6.
int pageAfterNext(int page, const WizardSubjects& subjects) {
    if (page < kLastWizardPage) ++page;
    if (page == 1 && !subjects.moratory) page = 2;
    if (page == 2 && !subjects.compensatory) page = 3;
    if (page == 4 && !showsChargesPage(subjects)) page = 5;
    if (page == 5 && !subjects.costs) page = 6;
    return page;
}

// Walks from page 0, counting each page shown; with neither interest subject, page 3 is step 2. A
// skipped page keeps step 0.
WizardStep stepOf(int page, const WizardSubjects& subjects) {
    WizardStep result{page == 0 ? 1 : 0, 1};
    for (int shown = 0; shown != kLastWizardPage;) {
        shown = pageAfterNext(shown, subjects);
        ++result.count;
        if (shown == page) result.step = result.count;
    }
    return result;
}

// Descending checks let skips chain backwards: from page 6 with neither costs nor charges, 5
// becomes 4, then 3.
int pageAfterBack(int page, const WizardSubjects& subjects) {
    if (page > 0) --page;
    if (page == 5 && !subjects.costs) page = 4;
    if (page == 4 && !showsChargesPage(subjects)) page = 3;
    if (page == 2 && !subjects.compensatory) page = 1;
    if (page == 1 && !subjects.moratory) page = 0;
    return page;
}

// Returns null when both dates are filled; the initial date is reported first when both are
// missing.
const char* missingPeriodDateMessage(std::string_view initial, std::string_view final) {
    if (!checkinteiro(initial)) return "Preencha a Data Inicial";
    if (!checkinteiro(final)) return "Preencha a Data Final";
    return nullptr;
}

int pageOfSharedField(std::string_view field) {
    static constexpr struct {
        std::string_view field;
        int page;
    } kPlaces[] = {
        {"Cindices", 0},       {"Datafinal", 0},      {"Cmesames", 0},        {"CAplicajur", 0},
        {"CAplicajurcomp", 0}, {"Chonrarios", 0},     {"Cmultas", 0},         {"Cmulta475", 0},
        {"CCustas", 0},        {"CIndiceN", 0},       {"Ccalprorata", 0},     {"Dateini1", 1},
        {"Datefinal1", 1},     {"Dateini1comp", 2},   {"Datefinal1comp", 2},  {"SValores", kInstallmentsPage},
        {"Ehonorarios", 4},    {"Emulta", 4},         {"SCustas", kCostsPage},
    };
    for (const auto& place : kPlaces)
        if (place.field == field) return place.page;
    // Names must match exactly, case included; others give -1, since 0 is a real page.
    return -1;
}

}  // namespace revalor
