// Hidrogramas: pares de listas de reales de 32 bits, tiempos t (min, no decrecientes) y caudales
// q (m3/s), con el elemento 0 = (0, 0); entre dos puntos el caudal varía linealmente.
#pragma once

#include <span>
#include <vector>

namespace zuv {

// Hidrograma de 4 puntos de una subcuenca: lluvia de D (min) e intensidad I (l/s·ha) sobre A (ha)
// con coeficiente de escorrentía C y tiempo de escorrentía Tc (min). Deja t y q con 5 elementos.
void HidrogramaCuenca(float D, double I, float A, float C, float Tc, std::vector<float>& t,
                      std::vector<float>& q);

// Caudal del hidrograma de n puntos en el instante x (min); tras el último punto, q(n).
float InterpolaHidrograma(int n, std::span<const float> t, std::span<const float> q, float x);

// Sustituye el hidrograma a (na puntos) por la suma de a y b: los tiempos de ambos mezclados en
// orden (a igual tiempo, primero el de b) y en cada uno la suma de los dos caudales. na += nb.
// Recorre cada hidrograma una sola vez. Los tiempos han de ser finitos (el cálculo para antes).
void SumaHidrogramas(int& na, std::vector<float>& ta, std::vector<float>& qa, int nb,
                     std::span<const float> tb, std::span<const float> qb);

// La misma suma escrita en ts, qs (elemento 0 incluido, na + nb + 1 elementos), sin tocar a ni b:
// la usa el bucle de lluvias para escribir en su sitio del almacén. Devuelve na + nb.
int SumaHidrogramasEn(int na, const float* ta, const float* qa, int nb, const float* tb, const float* qb,
                      float* ts, float* qs);

} // namespace zuv
