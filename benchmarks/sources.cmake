# Benchmark sources of the blocks are added here.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DspBlocksBench.cpp)
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RadioBench.cpp)
# The SCREEN's analysis and view painting per frame.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenBench.cpp)
target_include_directories(glimmerknoll_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# Shell art: a cold creature tile and the signature finish.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CreatureArtBench.cpp)
# The controller body painted cold and from its cached picture.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PadBodyBench.cpp)

# The editor's construction and one main-view frame; its own main starts JUCE.
add_executable(glimmerknoll_editor_bench ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp)
glimmerknoll_link_shared_code(glimmerknoll_editor_bench)
target_link_libraries(glimmerknoll_editor_bench PRIVATE benchmark::benchmark)
target_include_directories(glimmerknoll_editor_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# Rolled-shell patterns, the scatter grid, and a rolled body cold and cached.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RolledShellBench.cpp)
# Skin motion in a pad frame, and relief pictures.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SkinMotionBench.cpp)
# Skin search: tags of one sample, a whole search that finds nothing, and the search panel's paint.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SkinSearchBench.cpp)
# Sticker outlines traced cold, and one sticker painted.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StickerBench.cpp)
# A save of settings.xml that merges another instance's progress.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SettingsSaveBench.cpp)
# STARZY drawn in a mood with a hat, and a fitted hat.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MascotBench.cpp)
