target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TranslateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationWalkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SourceWalk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguagePickerTest.cpp
    ${CMAKE_SOURCE_DIR}/ui/i18n/gen/TranslationFiles.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/TranslationDataTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TranslationFitTest.cpp PROPERTIES
    COMPILE_DEFINITIONS "GLIMMERKNOLL_I18N_DATA_DIR=\"${CMAKE_SOURCE_DIR}/ui/i18n/data\"")
# The row walk reads the program's sources as they stand when it runs.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SourceWalk.cpp PROPERTIES
    COMPILE_DEFINITIONS "GLIMMERKNOLL_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")

# Pictures of translated texts in their boxes for review: fit_gallery <folder> [language]
add_executable(fit_gallery ${CMAKE_CURRENT_LIST_DIR}/FitGallery.cpp ${CMAKE_SOURCE_DIR}/ui/i18n/gen/TranslationFiles.cpp)
glimmerknoll_link_shared_code(fit_gallery)
target_include_directories(fit_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(fit_gallery PRIVATE GLIMMERKNOLL_I18N_DATA_DIR="${CMAKE_SOURCE_DIR}/ui/i18n/data")
