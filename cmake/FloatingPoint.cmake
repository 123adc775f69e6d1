# Floating-point arithmetic the same on every processor and at every optimisation level.
# The arithmetic is specified operation by operation: no contraction into fused multiply-adds
# (arm64 has them), no reassociation.
add_compile_options(-ffp-contract=off)
# On 32-bit x86 the compiler would otherwise compute double expressions on the x87 with extended
# intermediates, so stored results would differ from every other processor: use SSE2 for double.
# (model/extended.h refuses to compile there without it.)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" OR
   (CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 4))
    add_compile_options(-msse2 -mfpmath=sse)
endif()
