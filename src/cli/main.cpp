// revalor: the command-line front end over the calculation engine.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"

namespace {

using namespace revalor;

constexpr const char* kUsage =
    "Uso: revalor corrigir VALOR DATA --ate DATA --tabela ARQUIVO.tab [--pro-rata]\n"
    "       revalor --versao\n";

int corrigir(const std::vector<std::string>& args) {
    std::string valor, data, ate, tabela;
    bool prorata = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ate" && i + 1 < args.size()) {
            ate = args[++i];
        } else if (a == "--tabela" && i + 1 < args.size()) {
            tabela = args[++i];
        } else if (a == "--pro-rata") {
            prorata = true;
        } else if (a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-' && a.size() > 1 && !std::isdigit(static_cast<unsigned char>(a[1]))) {
            std::cerr << "Opção desconhecida: " << a << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2 || tabela.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    valor = positional[0];
    data = positional[1];

    IndexTable indice;
    LoadFromFile(tabela, indice);
    if (ate.empty()) ate = "01/" + indice.lastMonth();
    LookupDivisor divisor;
    const CorrectionContext ctx{indice, tabela, validadata(ate), NumberReader::Current, prorata, divisor};
    const long double amount = RemovePonto(valor, NumberReader::Current);
    const auto corrected = correctAmount(amount, validadata(data), ctx);
    if (!corrected) {
        std::cerr << "A tabela " << tabela
                  << " não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)\n";
        return 1;
    }
    const long double factor = amount != 0 ? *corrected / amount : 0;
    std::cout << "Fator: " << formatfloatx("#,##0.000000", factor) << "\n"
              << "Valor corrigido até " << validadata(ate) << ": " << devolvemoeda(indice, ate)
              << formatfloatx("#,##0.00", *corrected) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--versao") {
        std::cout << "Torvane Revalor " << REVALOR_VERSION_TEXT << "\n";
        return 0;
    }
    try {
        if (args[0] == "corrigir") return corrigir({args.begin() + 1, args.end()});
    } catch (const UserError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "Comando desconhecido: " << args[0] << "\n" << kUsage;
    return 2;
}
