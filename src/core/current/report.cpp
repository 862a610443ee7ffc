// TEMPORARY: replaced by the real report writer (being written now).
#include "core/current/report.h"

#include <stdexcept>

namespace revalor {
std::string concx(const std::string& s) { return "<tr><td><div align=Justify>" + s + "</div></td></tr>"; }
std::string reportDocument(CurrentMethodRequest&, const SharedState&) {
    throw std::logic_error("reportDocument not written yet");
}
void impx(CurrentMethodRequest&, const SharedState&) { throw std::logic_error("impx not written yet"); }
}  // namespace revalor
