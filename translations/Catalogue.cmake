# Extracts the texts of the plug-in's sources and forms into a fresh catalogue, then writes it over the
# committed template (MODE update) or fails when the template differs from it (MODE check).
#
#   cmake -DMODE=update|check -DLUPDATE=<lupdate> -DSOURCES=<list file> -DTEMPLATE=<committed .ts>
#         -DFRESH=<scratch .ts> -P Catalogue.cmake

file(REMOVE ${FRESH})
# Without source locations the template changes only when a text or its context does.
execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete @${SOURCES} -ts ${FRESH}
    RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${FRESH})
    message(FATAL_ERROR "lupdate could not extract the catalogue")
endif()

if(MODE STREQUAL "update")
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FRESH} ${TEMPLATE})
    message(STATUS "Catalogue template: ${TEMPLATE}")
    return()
endif()

# The messages, without the header: lupdate of another toolkit version may write another file version there.
function(read_messages path out)
    file(READ ${path} text)
    string(FIND "${text}" "<context>" start)
    string(SUBSTRING "${text}" ${start} -1 text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_messages(${TEMPLATE} committed)
read_messages(${FRESH} extracted)
if(NOT committed STREQUAL extracted)
    execute_process(COMMAND diff -u ${TEMPLATE} ${FRESH})
    message(FATAL_ERROR "The catalogue template ${TEMPLATE} no longer matches the sources. Refresh it with "
                        "the update-translations target and commit it.")
endif()
