# Strict warnings for the project's own targets only; third-party headers are
# included as system headers and stay quiet.
function(zomeruka_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual)
  if(WIN32)
    # MinGW-w64's GCC 12 reports overlapping copies inside std::string that
    # cannot happen (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZOMERUKA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
