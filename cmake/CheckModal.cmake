# Fails when a source of src/ runs a window modally on its own: a dialog's exec(), or one of the
# static QFileDialog / QColorDialog / QFontDialog / QInputDialog / QMessageBox helpers, which run
# their own loop. Every modal window goes through runModal, so the forms are disabled while it
# runs and tests can answer it; message boxes go through the prompt service.
#
# Allowed: runModal itself; the report library's runDialog, whose fallback is exec() because the
# report library lies below the forms and cannot call runModal (the forms install runModal into
# it); the database layer, whose exec() is QSqlQuery's and which opens no window.
set(allowed
    "src/platform/forms/modal.cpp"
    "src/platform/report/previewdialog.cpp:int runDialog")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(FILTER sources EXCLUDE REGEX "^src/platform/db/")

set(offenders "")
foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines ENCODING UTF-8)
    set(number 0)
    set(function "")
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        # The function a line belongs to: the last line that starts at column 0 with a type.
        if(line MATCHES "^[A-Za-z].*\\(")
            set(function "${line}")
        endif()
        set(bad FALSE)
        if(line MATCHES "(\\.|->)exec\\(\\)")
            set(bad TRUE)
        endif()
        if(line MATCHES "Q(File|Color|Font|Input)Dialog::get[A-Za-z]*\\("
           OR line MATCHES "QMessageBox::(information|warning|critical|question|about|aboutQt)\\(")
            set(bad TRUE)
        endif()
        if(NOT bad)
            continue()
        endif()
        set(excused FALSE)
        foreach(entry IN LISTS allowed)
            string(REPLACE ":" ";" parts "${entry}")
            list(GET parts 0 file)
            list(LENGTH parts count)
            if(file STREQUAL source)
                if(count EQUAL 1)
                    set(excused TRUE)
                else()
                    list(GET parts 1 start)
                    string(FIND "${function}" "${start}" at)
                    if(at EQUAL 0)
                        set(excused TRUE)
                    endif()
                endif()
            endif()
        endforeach()
        if(NOT excused)
            string(STRIP "${line}" shown)
            string(APPEND offenders "  ${source}:${number}: ${shown}\n")
        endif()
    endforeach()
endforeach()
if(offenders)
    message(FATAL_ERROR "A window runs modally outside runModal and the prompt service:\n${offenders}")
endif()
