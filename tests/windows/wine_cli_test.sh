#!/usr/bin/env bash
# The Windows command line under Wine against the Linux build, byte for byte.
# Each case runs the Linux `revalor` and the packed `revalor.exe` with the
# same arguments, each in its own copy of the same folder, and compares the
# exit status, standard output, standard error and every file the folder
# holds afterwards (reports, spreadsheets, the files saved over).
#
#   wine_cli_test.sh LINUX_REVALOR WINDOWS_ZIP CASES_FOLDER DATA_FOLDER
#
# Wine runs in a prefix of its own in a temporary folder, booted once, with
# one persistent wineserver for all the cases; nothing shows a window. The
# test is skipped (status 77) when the package or Wine is missing, unless
# REVALOR_WINE_REQUIRED=1 (scripts/test), where that is a failure.
set -uo pipefail

linux=$(realpath -m "$1")
package=$(realpath -m "$2")
fixtures=$(realpath -m "$3")
data=$(realpath -m "$4")

skip() {
  if [ "${REVALOR_WINE_REQUIRED:-0}" = 1 ]; then
    echo "FALHA: $1"
    exit 1
  fi
  echo "Ignorado: $1"
  exit 77
}
[ -f "$package" ] || skip "pacote do Windows ausente ($package): rode scripts/build-windows"
command -v wine >/dev/null && command -v wineserver >/dev/null && command -v wineboot >/dev/null ||
  skip "Wine não está instalado (scripts/setup o instala)"
command -v unzip >/dev/null || skip "unzip não está instalado (scripts/setup o instala)"

work=$(mktemp -d)
chmod 755 "$work"
export WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine turns the arguments' bytes into wide text by the locale: UTF-8.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

started=$SECONDS
# One server for every case, kept until the end (it would stop and start
# again between two runs otherwise).
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
if ! wineboot -i >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  echo "FALHA: wineboot não iniciou o prefixo do Wine"
  exit 1
fi
echo "Prefixo do Wine pronto em $((SECONDS - started)) s"

unzip -q "$package" -d "$work/pacote"
exe=$(find "$work/pacote" -name revalor.exe | head -n 1)
[ -n "$exe" ] || { echo "FALHA: revalor.exe ausente do pacote"; exit 1; }
[ -d "$(dirname "$exe")/dados" ] || { echo "FALHA: pasta dados ausente do pacote"; exit 1; }
[ -f "$(dirname "$exe")/LEIA-ME.txt" ] || { echo "FALHA: LEIA-ME.txt ausente do pacote"; exit 1; }

# The folder every case starts from: the bundled data folder, the
# calculation files, a damaged one.
base="$work/base"
mkdir -p "$base"
cp -r "$data" "$base/dados"
cp "$fixtures"/*.atu "$base/"
head -c 700 "$fixtures/atual.atu" >"$base/danificado.atu"

stale="relatório.html.revalor-tmp-2147483644-0123abcd"

# Readies a case folder before the run, as the case's preparation says.
prepare() {
  local folder=$1 preparation=$2
  cp -r "$base/." "$folder/"
  case $preparation in
    existente) printf 'relatório antigo\n' >"$folder/relatório.html" ;;
    somente-leitura)
      printf 'relatório protegido\n' >"$folder/protegido.html"
      chmod 444 "$folder/protegido.html" ;;
    temporario)
      printf 'metade de um relatório\n' >"$folder/$stale"
      touch -d '2 hours ago' "$folder/$stale" ;;
  esac
}

# The Linux program; a read-only file is only read-only to a user who is not
# the superuser, as it is to everyone under Wine.
run_linux() {
  local folder=$1 preparation=$2
  shift 2
  if [ "$preparation" = somente-leitura ] && [ "$(id -u)" = 0 ]; then
    chmod -R a+rwX "$folder"
    chmod 444 "$folder/protegido.html"
    (cd "$folder" && setpriv --reuid=65534 --regid=65534 --clear-groups "$linux" "$@")
  else
    (cd "$folder" && "$linux" "$@")
  fi
}

failures=0
count=0
fail() {
  echo "FALHA [$1]: $2"
  failures=$((failures + 1))
}

# One case: NAME|PREPARATION|OPTIONS|ARGUMENTS. PREPARATION is "-" or one of
# prepare's; OPTIONS "-" or "barras": the messages name a path the program
# built, whose separator is "\" on Windows, compared as "/". ARGUMENTS are
# read as the shell reads them, quotes included.
run_case() {
  local name preparation options argtext
  IFS='|' read -r name preparation options argtext <<<"$1"
  local -a args
  eval "args=($argtext)"
  count=$((count + 1))
  local dir="$work/caso$count"
  mkdir -p "$dir/linux" "$dir/windows"
  prepare "$dir/linux" "$preparation"
  prepare "$dir/windows" "$preparation"

  local home="$dir/casa"
  mkdir -p "$home"
  HOME="$home" XDG_DATA_HOME="" run_linux "$dir/linux" "$preparation" "${args[@]}" \
    >"$dir/linux.out" 2>"$dir/linux.err" </dev/null
  local linux_status=$?
  (cd "$dir/windows" && wine "$exe" "${args[@]}") >"$dir/windows.out" 2>"$dir/windows.err" </dev/null
  local windows_status=$?

  if [ "$options" = barras ]; then
    tr '\\' '/' <"$dir/windows.err" >"$dir/windows.err.barras"
    mv "$dir/windows.err.barras" "$dir/windows.err"
  fi
  [ "$linux_status" = "$windows_status" ] ||
    fail "$name" "status $windows_status no Windows, $linux_status no Linux"
  cmp -s "$dir/linux.out" "$dir/windows.out" ||
    fail "$name" "saída padrão diferente: $(diff <(od -c "$dir/linux.out") <(od -c "$dir/windows.out") | head -n 8)"
  cmp -s "$dir/linux.err" "$dir/windows.err" ||
    fail "$name" "saída de erro diferente: $(diff "$dir/linux.err" "$dir/windows.err" | head -n 8)"
  local tree
  tree=$(diff -r "$dir/linux" "$dir/windows" 2>&1) || fail "$name" "arquivos diferentes: $(head -n 8 <<<"$tree")"
  [ "$preparation" != temporario ] || [ ! -e "$dir/windows/$stale" ] ||
    fail "$name" "o temporário abandonado ficou no Windows"
  [ "$preparation" != somente-leitura ] || [ "$(cat "$dir/windows/protegido.html")" = "relatório protegido" ] ||
    fail "$name" "o arquivo somente leitura foi alterado"
  echo "caso $count: $name (status $linux_status) $(head -n 1 "$dir/windows.err")"
}

calc='calcular atual.atu --dados dados'
cases=(
  'versão|-|-|--versao'
  'ajuda|-|-|--help'
  'ajuda de calcular|-|-|calcular --help'
  'comando desconhecido|-|-|calculo atual.atu'
  'argumentos de menos|-|-|calcular'
  'tabelas do catálogo|-|-|tabelas --dados dados'
  'pasta de dados inexistente|-|-|tabelas --dados "pasta que não existe"'
  'corrigir pelo INPC pró-rata|-|-|corrigir 1.000,00 10/01/2020 --ate 15/12/2025 --indice INPC --pro-rata --dados dados'
  'corrigir pela tabela com acento|-|-|corrigir 2.500,00 01/01/2015 --indice "Tabela Prática TJSP" --dados dados'
  'corrigir por tabela inexistente|-|barras|corrigir 100,00 01/01/2020 --indice "Índice inexistente" --dados dados'
  'sistemática atual, relatório e ODS|-|-|'"$calc"' --saida relatório.html --demonstrativo demonstrativo.ods'
  'relatório na pasta de dados|-|-|'"$calc"
  'sistemática anterior mês a mês, relatório e CSV|-|-|calcular anterior.atu --dados dados --saida anterior.html --demonstrativo anterior.csv'
  'relatório na saída padrão|-|-|calcular anterior.atu --dados dados --saida -'
  'pagamentos e art. 523, TSV|-|-|calcular pagamentos.atu --dados dados --saida pagamentos.html --demonstrativo pagamentos.tsv'
  'regime trabalhista, ODS|-|-|calcular trabalhista.atu --dados dados --saida trabalhista.html --demonstrativo trabalhista.ods'
  'Fazenda Pública com precatório, CSV|-|-|calcular fazenda.atu --dados dados --saida fazenda.html --demonstrativo fazenda.csv'
  'nome com acentos e espaços, tabela com acento|-|-|calcular "Cálculo TJSP de João e Conceição.atu" --dados dados --saida "Relatório de João.html" --demonstrativo -'
  'gravar sobre um arquivo existente|existente|-|'"$calc"' --saida relatório.html'
  'gravar sobre um arquivo somente leitura|somente-leitura|-|'"$calc"' --saida protegido.html --demonstrativo novo.csv'
  'temporário abandonado|temporario|-|'"$calc"' --saida relatório.html'
  'comparar dois cálculos, ODS|-|-|comparar pagamentos.atu atual.atu --rotulos Exequente "União Federal" --dados dados --saida comparação.html --demonstrativo comparação.ods'
  'comparar com valor alegado|-|-|comparar --valor-alegado 12.345,67 --em 15/12/2025 atual.atu --dados dados --saida -'
  'arquivo danificado|-|-|calcular danificado.atu --dados dados --saida danificado.html'
  'arquivo inexistente|-|-|calcular "não existe.atu" --dados dados'
  'formato de demonstrativo desconhecido|-|-|'"$calc"' --demonstrativo "planilha de cálculo.xls"'
)
for c in "${cases[@]}"; do run_case "$c"; done

# Without --dados: the first start fills the user's data folder from the
# bundled one, $HOME/.local/share/Torvane/revalor on Linux and
# %APPDATA%\Torvane\revalor on Windows.
run_case 'pasta de dados do usuário|-|-|tabelas'
appdata=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Torvane/revalor' -type d | head -n 1)
if [ -z "$appdata" ]; then
  fail "pasta de dados do usuário" "o Windows não criou %APPDATA%\\Torvane\\revalor"
else
  tree=$(diff -r "$work/caso$count/casa/.local/share/Torvane/revalor" "$appdata" 2>&1) ||
    fail "pasta de dados do usuário" "pastas de dados diferentes: $(head -n 8 <<<"$tree")"
fi

echo "$count casos em $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
  echo "$failures falha(s)"
  exit 1
fi
echo "O revalor.exe no Wine dá os mesmos bytes que o Linux em todos os casos."
