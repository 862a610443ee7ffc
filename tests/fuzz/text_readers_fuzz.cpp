// Feeds arbitrary text to the date and number readers and writers: each
// either succeeds or fails with the user-facing conversion message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "guarded.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string text(reinterpret_cast<const char*>(data), size);
    guarded([&] {
        const std::string d = validadata(text);
        if (!d.empty() && d.size() == 10) guarded([&] { DateToStr(StrToDate(d)); });
    });
    guarded([&] { StrToDate(text); });
    guarded([&] { StrToInt(text); });
    for (auto reader : {NumberReader::Current, NumberReader::Previous, NumberReader::TableUtility}) {
        guarded([&] {
            const long double v = RemovePonto(text, reader);
            // A value written as money reads back within a cent (18-digit
            // expansion, then halves away from zero).
            const std::string money = formatfloatx("#,##0.00", v);
            if (std::isfinite(v) && std::fabs(v) < 1e15L) {
                const long double back = RemovePonto(money, NumberReader::Current);
                if (std::fabs(back - v) > 0.01L) __builtin_trap();
            }
            formatfloatx("#,##0.00######", v);
            formatfloatx("#,#0.0000", v);
        });
    }
    guarded([&] { formatafloat("#,##0.00", text); });
    return 0;
}
