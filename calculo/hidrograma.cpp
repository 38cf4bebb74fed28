#include "calculo/hidrograma.h"

#include <algorithm>

namespace zuv {

namespace {

// Caudal en x sabiendo que i es el primer punto con t(i) > x (n + 1 si no hay ninguno).
inline float CaudalEn(int n, const float* t, const float* q, int i, float x) {
    if (i > n) return q[n];
    if (t[i] == t[i - 1]) return q[i - 1];
    // En un punto propio (x = t(i-1)) el producto es un cero con el signo de la diferencia de
    // caudales, y dividirlo por un intervalo positivo no cambia nada: se ahorra la división.
    if (x == t[i - 1]) return q[i - 1] + (q[i] - q[i - 1]) * 0.0f;
    return q[i - 1] + (q[i] - q[i - 1]) * (x - t[i - 1]) / (t[i] - t[i - 1]);
}

} // namespace

void HidrogramaCuenca(float D, double I, float A, float C, float Tc, std::vector<float>& t, std::vector<float>& q) {
    // Cuatro puntos (0, a, b, Tc + D) tras el elemento 0.
    t.assign(5, 0.0f);
    q.assign(5, 0.0f);
    double ratio = 1.0;
    if (Tc < D) {
        t[2] = Tc;
        t[3] = D;
    } else {
        // Lluvia más corta que el tiempo de escorrentía: punta reducida.
        ratio = D / Tc;
        t[2] = D;
        t[3] = Tc;
    }
    t[4] = Tc + D;
    const float Qp = static_cast<float>(static_cast<double>(C * A) * I * ratio / 1000.0); // m3/s
    q[2] = Qp;
    q[3] = Qp;
}

float InterpolaHidrograma(int n, std::span<const float> t, std::span<const float> q, float x) {
    // Primer punto con t(i) > x; los tiempos no decrecen.
    const int i = static_cast<int>(std::upper_bound(t.begin() + 1, t.begin() + n + 1, x) - t.begin());
    return CaudalEn(n, t.data(), q.data(), i, x);
}

void SumaHidrogramas(int& na, std::vector<float>& ta, std::vector<float>& qa, int nb, std::span<const float> tb,
                     std::span<const float> qb) {
    thread_local std::vector<float> ts, qs;
    const int n = na + nb;
    // Se escriben todos los puntos: basta con el tamaño.
    ts.resize(static_cast<std::size_t>(n) + 1);
    qs.resize(static_cast<std::size_t>(n) + 1);
    ts[0] = qs[0] = 0.0f;
    const float* a = ta.data();
    const float* b = tb.data();
    // i, j: siguiente punto de cada lista en la mezcla; ia, ib: primer punto con t > x en cada una.
    // Los tiempos mezclados no decrecen, así que ia e ib sólo avanzan.
    int i = 1, j = 1, ia = 1, ib = 1, m = 1;
    for (; i <= na && j <= nb; ++m) {
        const float x = b[j] > a[i] ? a[i++] : b[j++];
        while (ia <= na && a[ia] <= x) ++ia;
        while (ib <= nb && b[ib] <= x) ++ib;
        ts[static_cast<std::size_t>(m)] = x;
        qs[static_cast<std::size_t>(m)] = CaudalEn(na, a, qa.data(), ia, x) + CaudalEn(nb, b, qb.data(), ib, x);
    }
    // Agotada una lista, la otra sigue sola: la agotada vale ya su último caudal en cada instante que
    // queda (todos son posteriores a su último punto), así que basta con sumarlo.
    const auto Cola = [&](int& k, int nk, const float* tk, const float* qk, int& ik, float resto) {
        for (; k <= nk; ++m) {
            const float x = tk[k++];
            while (ik <= nk && tk[ik] <= x) ++ik;
            ts[static_cast<std::size_t>(m)] = x;
            qs[static_cast<std::size_t>(m)] = CaudalEn(nk, tk, qk, ik, x) + resto;
        }
    };
    if (i <= na) Cola(i, na, a, qa.data(), ia, qb[static_cast<std::size_t>(nb)]);
    if (j <= nb) Cola(j, nb, b, qb.data(), ib, qa[static_cast<std::size_t>(na)]);
    ta.swap(ts);
    qa.swap(qs);
    na = n;
}

} // namespace zuv
