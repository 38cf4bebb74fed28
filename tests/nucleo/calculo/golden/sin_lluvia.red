# Red de aguas negras sin cuencas: no hay lluvias y los caudales son los de las negras.
[proyecto]
Titulo = Colector de negras de la calle Real
Autor = Pruebas
CoefPuntaDomesticas = 2.4
CoefPuntaIndustriales = 1.5

[ramales]
# desde hasta L  sección H    J    n      S  CLC  CLL  Tc  Qd      Qi
  1     2     60  C       0.3  0.5  0.013  0  0.7  0.9  5   0.004   0
  2     3     75  C       0    0    0.013  0  0.7  0.9  5   0.006   0.002
  4     3     40  C       0.25 1.0  0.013  0  0.7  0.9  5   0.001   0
  3     5     90  C       0    0.3  0.013  0  0.7  0.9  5   0.003   0
