// Formas literales de la interpolación y la suma de hidrogramas: oráculo de las pruebas y
// término de comparación de los bancos de medida.
#pragma once

#include <span>
#include <vector>

namespace zuv::pruebas {

// Formas literales: la interpolación recorre el hidrograma desde el principio y la suma interpola
// cada instante de la mezcla en los dos hidrogramas.
inline float InterpolaLiteral(int n, std::span<const float> t, std::span<const float> q, float x) {
    for (int i = 1; i <= n; ++i) {
        if (t[static_cast<std::size_t>(i)] > x) {
            const float t0 = t[static_cast<std::size_t>(i - 1)], q0 = q[static_cast<std::size_t>(i - 1)];
            const float t1 = t[static_cast<std::size_t>(i)], q1 = q[static_cast<std::size_t>(i)];
            if (t1 == t0) return q0;
            return q0 + (q1 - q0) * (x - t0) / (t1 - t0);
        }
    }
    return q[static_cast<std::size_t>(n)];
}

inline void SumaLiteral(int& na, std::vector<float>& ta, std::vector<float>& qa, int nb,
                        std::span<const float> tb, std::span<const float> qb) {
    std::vector<float> t(1, 0.0f), q(1, 0.0f);
    int i = 1, j = 1;
    while (i <= na && j <= nb)
        t.push_back(tb[static_cast<std::size_t>(j)] <= ta[static_cast<std::size_t>(i)]
                        ? tb[static_cast<std::size_t>(j++)]
                        : ta[static_cast<std::size_t>(i++)]);
    while (i <= na)
        t.push_back(ta[static_cast<std::size_t>(i++)]);
    while (j <= nb)
        t.push_back(tb[static_cast<std::size_t>(j++)]);
    for (std::size_t m = 1; m < t.size(); ++m)
        q.push_back(InterpolaLiteral(na, ta, qa, t[m]) + InterpolaLiteral(nb, tb, qb, t[m]));
    ta = t;
    qa = q;
    na += nb;
}

} // namespace zuv::pruebas
