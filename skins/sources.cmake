target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SkinModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinWear.cpp)
