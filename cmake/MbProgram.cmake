# mb_program_folder(<prefix> <exe-name>)
# One program's folder: logic/ (portable library <prefix>_logic), win/ (the Windows
# executable <exe-name>, with its .rc files), tests/*_test.cpp (unit tests, native and
# under Wine: <prefix>_tests) and tests/e2e/*_e2e.cpp (end-to-end tests under Wine
# that drive the real executable: <prefix>_e2e). Files are picked up by pattern, so
# adding one needs no edit here.
function(mb_program_folder prefix exe)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB logic_sources CONFIGURE_DEPENDS ${dir}/logic/*.cpp)
  if(logic_sources)
    add_library(${prefix}_logic STATIC ${logic_sources})
    target_include_directories(${prefix}_logic PUBLIC ${dir} ${dir}/logic)
    target_link_libraries(${prefix}_logic PUBLIC mb_common)
  else()
    add_library(${prefix}_logic INTERFACE)
    target_include_directories(${prefix}_logic INTERFACE ${dir} ${dir}/logic)
    target_link_libraries(${prefix}_logic INTERFACE mb_common)
  endif()

  file(GLOB unit_tests CONFIGURE_DEPENDS ${dir}/tests/*_test.cpp)
  if(unit_tests)
    mb_add_gtest(${prefix}_tests SOURCES ${unit_tests} LIBS ${prefix}_logic mb_test_support)
    target_include_directories(${prefix}_tests PRIVATE ${dir}/tests)
  endif()

  if(WIN32)
    file(GLOB win_sources CONFIGURE_DEPENDS ${dir}/win/*.cpp ${dir}/win/*.rc)
    # The resource compiler's inputs are not scanned: a new icon must rebuild the .rc.
    file(GLOB win_resources CONFIGURE_DEPENDS ${dir}/win/*.ico ${dir}/win/*.bmp ${dir}/win/*.h)
    file(GLOB win_rc CONFIGURE_DEPENDS ${dir}/win/*.rc)
    if(win_rc AND win_resources)
      set_source_files_properties(${win_rc} PROPERTIES OBJECT_DEPENDS "${win_resources}")
    endif()
    if(win_sources)
      add_executable(${exe} WIN32 ${win_sources})
      target_link_libraries(${exe} PRIVATE ${prefix}_logic mb_common_win
        comctl32 shell32 gdi32 ole32 oleaut32 uuid windowscodecs winmm comdlg32 advapi32)
      # common/win holds the manifest and version block every program's .rc includes.
      target_include_directories(${exe} PRIVATE ${dir} ${CMAKE_SOURCE_DIR}/common/win)
      if(MSVC)
        target_link_options(${exe} PRIVATE /MANIFEST:NO)  # ours comes from the .rc
      else()
        # What we ship carries no symbols; a debug build keeps them.
        target_link_options(${exe} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
      endif()
      set_target_properties(${exe} PROPERTIES OUTPUT_NAME ${exe} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    endif()
    file(GLOB e2e_tests CONFIGURE_DEPENDS ${dir}/tests/e2e/*_e2e.cpp)
    if(e2e_tests)
      mb_add_gtest(${prefix}_e2e SOURCES ${e2e_tests} LIBS mb_test_driver ${prefix}_logic mb_test_support)
      target_include_directories(${prefix}_e2e PRIVATE ${dir}/tests/e2e)
      target_compile_definitions(${prefix}_e2e PRIVATE MB_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
      if(TARGET ${exe})
        add_dependencies(${prefix}_e2e ${exe})
      endif()
      add_dependencies(${prefix}_e2e mb_standins)
    endif()
  endif()
endfunction()
