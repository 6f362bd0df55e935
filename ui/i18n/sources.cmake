# The translation table is generated from the data files at build time by a small host tool.
glimmerknoll_host_tool(glimmerknoll_i18n_gen
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gen/GenerateTable.cpp ${CMAKE_CURRENT_LIST_DIR}/gen/TranslationFiles.cpp
    INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR})

file(GLOB GLIMMERKNOLL_I18N_DATA CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/data/*.txt
    ${CMAKE_CURRENT_LIST_DIR}/data/*.tsv)

set(GLIMMERKNOLL_I18N_TABLE ${CMAKE_BINARY_DIR}/generated/i18n/TranslationData.cpp)
add_custom_command(
    OUTPUT ${GLIMMERKNOLL_I18N_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/i18n
    COMMAND ${glimmerknoll_i18n_gen} ${CMAKE_CURRENT_LIST_DIR}/data ${GLIMMERKNOLL_I18N_TABLE}
    DEPENDS ${glimmerknoll_i18n_gen} ${GLIMMERKNOLL_I18N_DATA}
    COMMENT "Building the translation table from ui/i18n/data"
    VERBATIM)

target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Translate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLangPick.cpp
    ${GLIMMERKNOLL_I18N_TABLE})
