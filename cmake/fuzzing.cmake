# ZOZOZ_FUZZ_ENGINE is ON when the fuzz targets are built for libFuzzer:
# ZOZOZ_FUZZ asked for it, the compiler is clang and its libFuzzer runtime
# links. Every other build compiles the same targets with a small main that
# plays their seed corpus (tests/fuzz/corpus_player.cpp).
set(ZOZOZ_FUZZ_ENGINE OFF)
if(ZOZOZ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(WARNING "ZOZOZ_FUZZ: libFuzzer needs clang (the compiler is ${CMAKE_CXX_COMPILER_ID}); "
                    "the fuzz targets are skipped")
  else()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
    set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
    check_cxx_source_compiles(
      "#include <cstddef>
       #include <cstdint>
       extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
      ZOZOZ_LIBFUZZER_LINKS)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(ZOZOZ_LIBFUZZER_LINKS)
      set(ZOZOZ_FUZZ_ENGINE ON)
      add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                          -fno-sanitize-recover=undefined -g)
      add_link_options(-fsanitize=address,undefined)
    else()
      message(WARNING "ZOZOZ_FUZZ: clang's libFuzzer runtime does not link (Debian: libclang-rt-dev); "
                      "the fuzz targets are skipped")
    endif()
  endif()
endif()
