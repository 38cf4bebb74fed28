// Punta de un hidrograma: el mayor caudal y el primer punto que lo tiene. Es el bucle más caliente
// de una cadena larga, así que va en dos pasadas de 8 caudales a la vez con AVX2 cuando la máquina
// lo tiene (la mayor y después la primera igual a ella) y uno a uno cuando no; las dos dan lo mismo.
#pragma once

namespace zuv {

// Caudal (m3/s) mayor que 0 e índice del primer punto que lo tiene (0 si ninguno pasa de 0), y si
// todos los caudales 1..n son finitos. Un NaN nunca es la punta.
struct Punta {
    float caudal = 0.0f; // m3/s
    int indice = 0;
    bool finito = true;
};

// Sobre q[1..n]; elige la forma según la máquina.
Punta BuscaPunta(int n, const float* q);
// Uno a uno, tal cual: la forma de las máquinas sin AVX2.
Punta BuscaPuntaUnoAUno(int n, const float* q);
// Las dos pasadas con AVX2; sólo si HayAvx2().
Punta BuscaPuntaAvx2(int n, const float* q);
bool HayAvx2();

} // namespace zuv
