# Dos ramales salen del mismo vértice 2: el cálculo para con el código 1.
[ramales]
  1  2  50  C  0  0  0.013  1  0.7  0.9  5  0  0
  2  3  50  C  0  0  0.013  1  0.7  0.9  5  0  0
  2  4  50  C  0  0  0.013  1  0.7  0.9  5  0  0
