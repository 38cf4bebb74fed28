# Red con datos que el cálculo corrige, un colector que no llega y un marco insuficiente.
# Las curvas de lluvia son las usuales, que no casan a 120 min.
[proyecto]
Titulo = Red con faltas
Referencia = Pruebas del registro
TamanoMinimo = 0.05
FactorProgresion = 1.25

[ramales]
# desde hasta L   sección       H     J     n       S     CLC   CLL   Tc  Qd      Qi
  1     3     80  c             0.35  0     0.013   4.0   1.2   0.9   8   0.002   0
  2     3     95  MARCO         0     7     -0.01   3.5   0.7   0     0   -0.001  0
  3     4     150 C             0     0     0       60    0.75  0.9   12  0.010   0.004
  4     5     120 "MARCO 2X1"   1     0.15  0.015   2.0   0.7   0.9   10  0       0
