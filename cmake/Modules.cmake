# Helpers shared by every folder's CMakeLists.txt.

function(cw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
  # GCC 12 reports overlapping copies inside std::string's operator+ chains at -O2 and above,
  # where there are none; the warning is off there rather than in every file that joins strings.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  # The presets compile sources in batches (one translation unit a batch), so names private to a
  # file must differ from those of the other files of its target. In a batch every source is an
  # included file, where GCC reports a test fixture in an anonymous namespace as if in a header.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(CW_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The .cpp files of the current folder, and of its subfolders with RECURSE.
macro(cw_sources out recurse)
  if(${recurse})
    file(GLOB_RECURSE ${out} CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB ${out} CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
endmacro()

# cw_module(<target> [RECURSE] [DEPS <targets...>])
# A static library from every .cpp of the current folder (and its subfolders with RECURSE).
# Component types register themselves from static initialisers, so executables link modules
# whole (see cw_link_modules).
function(cw_module target)
  cmake_parse_arguments(M "RECURSE" "" "DEPS" ${ARGN})
  cw_sources(srcs M_RECURSE)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  cw_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY CW_MODULES ${target})
endfunction()

# Links modules into an executable with every object file kept, so that self-registering
# component types in files nobody references by symbol are still there.
function(cw_link_modules target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive ${ARGN})
endfunction()

# cw_tests(<name> [RECURSE] [MODULES <modules...>] [SOURCES <extra sources>])
# One test executable from every .cpp of the current folder (and its subfolders with RECURSE),
# linked with the modules given, or with every module of the project when none are given.
# Tests that load the game's scene or template files give none: those files name component types
# of every module, and a module not linked whole loses its types.
function(cw_tests name)
  cmake_parse_arguments(T "RECURSE" "" "MODULES;SOURCES" ${ARGN})
  if(NOT T_MODULES)
    get_property(T_MODULES GLOBAL PROPERTY CW_MODULES)
  endif()
  cw_sources(srcs T_RECURSE)
  add_executable(${name} ${srcs} ${T_SOURCES})
  cw_warnings(${name})
  cw_link_modules(${name} ${T_MODULES} test_support)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Environment of tests that draw through the system's OpenGL under a virtual display. Mesa and
# D-Bus keep allocations until the process ends (some in libraries already unloaded), which
# LeakSanitizer reports as leaks; the address and undefined-behaviour checks stay on.
set(CW_GL_TEST_ENV "LIBGL_ALWAYS_SOFTWARE=1")
if(CW_SANITIZE)
  list(APPEND CW_GL_TEST_ENV "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
endif()

# cw_gl_tests(<name> [SOURCES <extra sources>])
# A test executable from every .cpp of the current folder that draws through OpenGL: ctest runs
# the whole binary once inside a virtual X server with software GL. Without xvfb-run the binary
# is still built (run it under any display by hand) but not registered.
function(cw_gl_tests name)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${srcs} ${T_SOURCES})
  cw_warnings(${name})
  get_property(modules GLOBAL PROPERTY CW_MODULES)
  cw_link_modules(${name} ${modules} test_support)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  find_program(CW_XVFB_RUN xvfb-run)
  if(CW_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${CW_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${CW_GL_TEST_ENV}" TIMEOUT 600)
  else()
    message(STATUS "xvfb-run not found: ${name} is built but not registered with ctest")
  endif()
endfunction()
