# Criterios y datos de lluvia tecleados justo en sus umbrales (se conservan sin mensaje) y celdas
# en blanco ("-") en los datos de los ramales, que el cálculo toma como 0.
[proyecto]
Titulo = Umbrales y blancos
Referencia = Pruebas del registro
TamanoMinimo = 0.1
PendienteMinima = 0.01
VelocidadMinimaNegras = 0.3
CoefPuntaIndustriales = 1
FactorProgresion = 1.01
Aplica = 1 1 1 1 1 1 1 1 1 1 1 1

[ramales]
# desde hasta L   sección H    J    n      S    CLC   CLL   Tc  Qd      Qi
  1     3     80  C       -    -    -      2.5  -     -     -   0.002   -
  2     3     -   C       0.4  1.0  0.013  -    0.7   0.9   8   -       0
  3     4     120 C       0    0    0.013  3.0  0.75  0.9   10  0.004   0
