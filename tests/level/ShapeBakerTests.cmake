# The baked shapes: the committed records and colliders against the baker's own output, and the
# rules every shape keeps (neighbours, one piece, spacing, size, collider round the balls).
add_executable(shape_baker_tests ${CMAKE_CURRENT_LIST_DIR}/BakedShapesTest.cpp)
target_link_libraries(shape_baker_tests PRIVATE shape_baker GTest::gtest_main)
gtest_discover_tests(shape_baker_tests)
