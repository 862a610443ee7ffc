#pragma once
// The part of a wizard's screen that forwards to its core wizard: both core
// wizards offer the same page, button and grid operations under the same
// names, so one template serves the two windows.
#include "app/wizard_window_base.h"

namespace revalor::app {

template <typename Wizard>
class WizardWindow : public WizardWindowBase {
protected:
    WizardWindow(QWidget* parent, const QString& objectName, Wizard& wizard, CalculationRequestCommon& request,
                 std::function<const std::vector<std::string>&()> catalogue)
        : WizardWindowBase(parent, objectName, request, std::move(catalogue)), wizard_(wizard), request_(request) {}

    int corePage() const override { return wizard_.page(); }
    bool coreFinishEnabled() const override { return wizard_.finishEnabled(); }
    bool coreShown() const override { return wizard_.isShown(); }
    std::string coreLatualizadoate() const override { return wizard_.Latualizadoate(); }
    SharedPageControls sharedControls() const override {
        const auto& c = wizard_.controls();
        return {c.CIndiceN, c.Cmesames, c.Ccalprorata, c.feeGroup, c.fineGroup};
    }
    void coreNext() override { wizard_.next(); }
    void coreBack() override { wizard_.back(); }
    void coreFinish() override { wizard_.finish(); }
    void coreClose() override { wizard_.close(); }
    void coreCindicesClick() override { wizard_.CindicesClick(); }
    void coreSaveHeaderFooter() override { wizard_.saveHeaderFooterFiles(); }
    GridCursor coreValoresCursor() const override { return wizard_.valoresCursor(); }
    GridCursor coreCustasCursor() const override { return wizard_.custasCursor(); }

    WizardGridActions valoresActions() override {
        return {[this]() -> TextGrid& { return request_.SValores; },
                [this](int column, int row) { return wizard_.selectValoresCell(column, row); },
                [this](int column, int row) { wizard_.clickValoresCell(column, row); },
                [this] { wizard_.tabInValores(); },
                [this] { return wizard_.leaveValores(); },
                [this](const std::string& text) { wizard_.grids().pasteIntoValores(text); },
                [this](int column) { wizard_.grids().toggleValoresMarkColumn(column); }};
    }
    WizardGridActions custasActions() override {
        return {[this]() -> TextGrid& { return request_.SCustas; },
                [this](int column, int row) { return wizard_.selectCustasCell(column, row); },
                [](int, int) {},
                [this] { wizard_.tabInCustas(); },
                [this] { return wizard_.leaveCustas(); },
                [this](const std::string& text) { wizard_.grids().pasteIntoCustas(text); },
                [](int) {}};
    }
    bool coreGenerateValores(const InstallmentSeries& series) override {
        return wizard_.grids().generateValores(series);
    }
    void gridCommand(GridCommand command) override {
        switch (command) {
            case GridCommand::InsertValores: wizard_.insertValoresRow(); break;
            case GridCommand::DeleteValores: wizard_.deleteValoresRow(); break;
            case GridCommand::RepeatValores: wizard_.repeatValoresRow(); break;
            case GridCommand::InsertCustas: wizard_.insertCustasRow(); break;
            case GridCommand::DeleteCustas: wizard_.deleteCustasRow(); break;
        }
    }

    Wizard& wizard_;
    CalculationRequestCommon& request_;
};

}  // namespace revalor::app
