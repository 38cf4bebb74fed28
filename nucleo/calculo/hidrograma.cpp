#include "nucleo/calculo/hidrograma.h"

#include "nucleo/calculo/vectores.h"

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

void HidrogramaCuenca(float D, double I, float A, float C, float Tc, std::vector<float>& t,
                      std::vector<float>& q) {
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

namespace {

// Caudal de un hidrograma en su punto k, en su propio instante, con la cuenta de CaudalEn: el primer
// tiempo mayor es el que sigue al último de los puntos con ese tiempo, así que todos ellos valen lo
// que el último más su diferencia al siguiente por cero (que conserva el signo del cero y un caudal
// sin número).
ZUV_DENTRO float CaudalPropio(int n, const float* t, const float* q, int k) {
    while (k < n && t[k + 1] == t[k])
        ++k;
    return k >= n ? q[n] : q[k] + (q[k + 1] - q[k]) * 0.0f;
}

// Lo que vale el otro hidrograma en los instantes de un tramo: su tramo (t0, t1], con t1 > t0 el
// primer tiempo mayor que todos ellos (si t1 = t0 vale q0: Constante). Con tiempos finitos, en x = t0
// la fórmula da q0 + dq · 0, lo mismo que el atajo de CaudalEn, y el bucle no tiene saltos.
struct EnTramo {
    float t0, q0, dq, dt;
    EnTramo(const float* t, const float* q, int i)
        : t0(t[i - 1]), q0(q[i - 1]), dq(q[i] - q[i - 1]), dt(t[i] - t[i - 1]) {}
    float operator()(float x) const { return q0 + dq * (x - t0) / dt; }
};

// Un caudal fijo: tras el último punto del otro hidrograma, o en un tramo suyo de tiempos iguales.
struct Constante {
    float q;
    float operator()(float) const { return q; }
};

// Puntos [0, n) de una de las listas (tx, qx apuntan al primero) que van seguidos en la mezcla: cada
// uno con su caudal propio más lo que vale el otro en su instante, en el orden de la suma (a + b).
// `ultimo`: el tramo acaba en el último punto de su lista, que vale su caudal. Los puntos con el
// mismo tiempo toman el caudal del último de ellos, que está en el mismo tramo.
template <bool DeA, class Otro>
ZUV_DENTRO void SumaTramo(int n, const float* __restrict tx, const float* __restrict qx, bool ultimo,
                          const Otro& otro, float* __restrict ts, float* __restrict qs) {
    const int propios = ultimo ? n - 1 : n;
    int repetidos = 0; // entero: así el bucle se vectoriza
    for (int r = 0; r < propios; ++r) {
        const float x = tx[r];
        const float propio = qx[r] + (qx[r + 1] - qx[r]) * 0.0f;
        const float v = otro(x);
        ts[r] = x;
        qs[r] = DeA ? propio + v : v + propio;
        repetidos |= x == tx[r + 1];
    }
    if (ultimo && n > 0) {
        const float x = tx[n - 1];
        const float v = otro(x);
        ts[n - 1] = x;
        qs[n - 1] = DeA ? qx[n - 1] + v : v + qx[n - 1];
    }
    if (!repetidos) return;
    for (int r = n - 2; r >= 0; --r)
        if (tx[r] == tx[r + 1]) qs[r] = qs[r + 1];
}

// Los puntos de la lista x desde i, anteriores al punto j de la otra lista y, con el tramo de y
// que acaba en j. Devuelve el primer punto de x que queda.
template <bool DeA>
ZUV_DENTRO int TramoAntesDe(int nx, const float* tx, const float* qx, int i, const float* ty, const float* qy,
                            int j, float* ts, float* qs) {
    const int fin = static_cast<int>(std::lower_bound(tx + i, tx + nx + 1, ty[j]) - tx);
    if (ty[j] == ty[j - 1])
        SumaTramo<DeA>(fin - i, tx + i, qx + i, fin > nx, Constante{qy[j - 1]}, ts, qs);
    else
        SumaTramo<DeA>(fin - i, tx + i, qx + i, fin > nx, EnTramo(ty, qy, j), ts, qs);
    return fin;
}

} // namespace

ZUV_VECTORES_ANCHOS int SumaHidrogramasEn(int na, const float* a, const float* qap, int nb, const float* b,
                                          const float* qbp, float* tsp, float* qsp) {
    tsp[0] = qsp[0] = 0.0f;
    // La mezcla va por tramos: los puntos seguidos de una lista, anteriores al siguiente de la otra,
    // se interpolan todos en el mismo tramo de esta. i, j: siguiente punto de cada lista; m: de la suma.
    int i = 1, j = 1, m = 1;
    while (i <= na && j <= nb) {
        if (b[j] > a[i]) {
            const int fin = TramoAntesDe<true>(na, a, qap, i, b, qbp, j, tsp + m, qsp + m);
            m += fin - i;
            i = fin;
        } else if (b[j] < a[i]) {
            const int fin = TramoAntesDe<false>(nb, b, qbp, j, a, qap, i, tsp + m, qsp + m);
            m += fin - j;
            j = fin;
        } else {
            // A igual tiempo va primero el de b, y a vale en él lo que en su propio punto.
            tsp[m] = b[j];
            qsp[m] = CaudalPropio(na, a, qap, i) + CaudalPropio(nb, b, qbp, j);
            ++m;
            ++j;
        }
    }
    // Agotada una lista, la otra sigue sola: la agotada vale ya su último caudal en cada instante que
    // queda (todos son posteriores a su último punto).
    if (i <= na) SumaTramo<true>(na - i + 1, a + i, qap + i, true, Constante{qbp[nb]}, tsp + m, qsp + m);
    if (j <= nb) SumaTramo<false>(nb - j + 1, b + j, qbp + j, true, Constante{qap[na]}, tsp + m, qsp + m);
    return na + nb;
}

void SumaHidrogramas(int& na, std::vector<float>& ta, std::vector<float>& qa, int nb,
                     std::span<const float> tb, std::span<const float> qb) {
    thread_local std::vector<float> ts, qs;
    const int n = na + nb;
    // Se escriben todos los puntos: basta con el tamaño.
    if (ts.size() < static_cast<std::size_t>(n) + 1) ts.resize(static_cast<std::size_t>(n) + 1);
    if (qs.size() < static_cast<std::size_t>(n) + 1) qs.resize(static_cast<std::size_t>(n) + 1);
    SumaHidrogramasEn(na, ta.data(), qa.data(), nb, tb.data(), qb.data(), ts.data(), qs.data());
    // El resultado pasa a a con su tamaño justo; las listas de a quedan para la próxima suma.
    ta.swap(ts);
    qa.swap(qs);
    ta.resize(static_cast<std::size_t>(n) + 1);
    qa.resize(static_cast<std::size_t>(n) + 1);
    na = n;
}

} // namespace zuv
