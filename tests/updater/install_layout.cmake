# Installs the build into a fresh prefix and checks the layout:
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P install_layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install falhou: ${result}")
endif()
set(expected
  bin/revalor-desktop
  bin/revalor
  bin/revalor-atualizador
  share/revalor/data/tabela.tab
  share/revalor/data/INPC.tab
  share/revalor/data/IPCA-E.tab
  share/revalor/data/IPCA.tab
  share/revalor/data/IGP-M.tab
  share/revalor/data/IGP-DI.tab
  "share/revalor/data/Tabela Prática TJSP.tab"
  "share/revalor/data/Selic - tributos federais.tab"
  "share/revalor/data/Selic capitalizada.tab"
  share/revalor/data/NCcivil.tab
  share/applications/revalor.desktop
  share/icons/hicolor/scalable/apps/revalor.svg
  share/mime/packages/revalor-calculo.xml)
foreach(item IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${item}")
    message(FATAL_ERROR "falta ${PREFIX}/${item}")
  endif()
endforeach()
foreach(program revalor-desktop revalor revalor-atualizador)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE notExecutable)
  if(notExecutable)
    message(FATAL_ERROR "${program} não é executável")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/revalor.desktop" desktopEntry)
if(NOT desktopEntry MATCHES "Exec=revalor-desktop" OR NOT desktopEntry MATCHES "Icon=revalor")
  message(FATAL_ERROR "entrada .desktop incompleta")
endif()
# A calculation file opened from the file manager is computed and shown.
file(READ "${PREFIX}/share/mime/packages/revalor-calculo.xml" mimeType)
if(NOT desktopEntry MATCHES "Exec=revalor-desktop --mostrar-relatorio %f"
   OR NOT desktopEntry MATCHES "MimeType=application/x-revalor-calculo;"
   OR NOT mimeType MATCHES "<glob pattern=\"\\*\\.atu\"/>")
  message(FATAL_ERROR "tipo de arquivo .atu não registrado")
endif()
file(REMOVE_RECURSE "${PREFIX}")
