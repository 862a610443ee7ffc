#pragma once
// The regime entries of a calculation file's "Form2x_1" section: "CRegime"
// (the caption of the "Regime" choice), "DAjuizamento", and the Fazenda
// Pública inputs "DCitacao", "CRequisitorio" and, with a requisition,
// "CEnte", "DDataBase" and "DApresentacao". Each is written only when it is
// used or already in the file, so a calculation of the civil regime stores
// none of them; absent reads as the civil regime, a blank date, no
// requisition ("Nenhuma") and the federal entity.
#include "core/files/ini_file.h"
#include "core/request/current_request.h"

namespace revalor {

void writeRegimeFields(IniFile& file, const CurrentMethodRequest& request);
void readRegimeFields(const IniFile& file, CurrentMethodRequest& request);

}  // namespace revalor
