// Bucles de los hidrogramas compilados también con vectores AVX2, elegidos al arrancar según la
// máquina. Son las mismas operaciones, una a una, sobre más valores a la vez (sin contraer productos
// ni reordenar sumas): dan los mismos bits que sin ellos.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define ZUV_VECTORES_ANCHOS __attribute__((target_clones("avx2", "default")))
#else
#define ZUV_VECTORES_ANCHOS
#endif

// Lo que llama una función así va dentro de ella, para compilarse con sus mismos vectores.
#if defined(__GNUC__)
#define ZUV_DENTRO inline __attribute__((always_inline))
#else
#define ZUV_DENTRO inline
#endif
