# The 32-bit Windows programs we ship: the host is 32-bit too, and only a 32-bit
# program shares its view of a protected program folder.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
