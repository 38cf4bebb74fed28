# Marco de tamaño libre (su serie tiene un solo tamaño) con pendiente fija de 0.0001 %: el llenado
# pasa del 75 % admitido, la búsqueda baja un paso de 0.0001 y, con un solo tamaño, acaba con la
# pendiente f32(0.0001) - 0.0001, algo menor que cero. Sin pendiente no hay capacidad: el ramal
# queda con caudal máximo 0 y lleno, los criterios lo señalan y ningún número queda sin definir.
[proyecto]
DuracionMinima = 10
DuracionMaxima = 10
LlenadoMaximoPluviales = 75
[vertices]
1 0 0
2 10 0
[ramales]
2 1 100 "MARCO 3X2" 0 0.0001 0.014 2.43 0.7 0.9 10 0 0
