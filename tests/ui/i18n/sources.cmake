target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TranslateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguagePickerTest.cpp
    ${CMAKE_SOURCE_DIR}/ui/i18n/gen/TranslationFiles.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/TranslationDataTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TranslationFitTest.cpp PROPERTIES
    COMPILE_DEFINITIONS "GLIMMERKNOLL_I18N_DATA_DIR=\"${CMAKE_SOURCE_DIR}/ui/i18n/data\"")
