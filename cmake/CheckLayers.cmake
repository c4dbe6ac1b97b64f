# Checks that every library includes only its own headers and those of the
# libraries below it (see ARCHITECTURE.md). Run by CTest as
#   cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
# A file that includes a header of a higher layer fails the test with its
# name and the include.
cmake_minimum_required(VERSION 3.25)
# folder: the folders its files may include from, lowest first
set(core "core/arith,core/matrix")
set(below_model "${core},seams,res,model")
set(below_edit "${below_model},layout,edit")
set(below_ui "${below_edit},qt")
set(layers
    "core/arith:core/arith"
    "core/matrix:${core}"
    "seams:${core},seams"
    "res:res"
    "model:${below_model}"
    "layout:${below_model},layout"
    "edit:${below_edit}"
    "qt:${core},seams,qt"
    "ui/dialogs:${below_ui},ui/dialogs"
    "ui/view:${below_ui},ui/dialogs,ui/view"
    "app:${below_ui},ui/dialogs,ui/view,app")

set(failures "")
foreach(layer IN LISTS layers)
    string(REGEX REPLACE ":.*" "" folder "${layer}")
    string(REGEX REPLACE ".*:" "" allowed "${layer}")
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+/[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"(.+)/[^/]+\".*" "\\1" dir "${line}")
            if(NOT dir IN_LIST allowed)
                file(RELATIVE_PATH name "${ROOT}" "${source}")
                string(APPEND failures "${name}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "Headers of a higher layer included:\n${failures}")
endif()
