# Proyecto de ejemplo: red unitaria de una urbanización pequeña.
#
# La compilación lo convierte en Proyectos/Ejemplo.zuv (zuv-red-texto) y lo calcula con
# zuv-calculo, de modo que el ejemplo se abre con sus resultados.
#
# El colector principal baja por la calle Mayor de este a oeste hasta el aliviadero (vértice 1);
# le llegan la calle de la Fuente (norte), la calle del Molino (sur), el polígono industrial y la
# plaza de la Iglesia. Hay tramos existentes que se conservan (tamaño y pendiente fijos) y tramos
# nuevos que el cálculo dimensiona (0 en tamaño o pendiente).

[proyecto]
Titulo = Urbanización Los Almendros. Red unitaria de saneamiento
Localizacion = Sector SUR-4. Villanueva del Río
Autor = Oficina técnica municipal
Referencia = Proyecto de urbanización, fase 1

# Curva de lluvias largas ajustada para que case con la de cortas a 120 min.
K1Largas = 57
DuracionMinima = 10
DuracionMaxima = 360

[vertices]
# nº       x (m)      y (m)
   1        0.00       0.00
   2       95.20      10.40
   3      100.10     120.30
   4      104.80     215.00
   5      210.50      18.20
   6      215.00    -110.40
   7      220.30    -230.10
   8      330.20      30.00
   9      420.40      35.10
  10      505.00      42.30
  11      590.10      48.00
  12      680.00      55.20
  13      510.20     140.10
  14      515.30     230.00
  15      520.10     320.40
  16      335.00     -90.20
  17      340.20    -185.00

[ramales]
# desde hasta  L (m)  sección       H (m)  J (%)  n       S (ha)  CLC   CLL   Tc (min)  Qd (m3/s)  Qi (m3/s)
# Calle Mayor (colector principal)
   12    11     90.2   C             0.3    1.2    0.013   1.10    0.70  0.85   8         0.0009     0
   11    10     85.3   C             0      0      0.013   1.35    0.70  0.85   8         0.0011     0
   10     9     85.6   C             0      0      0.013   0.95    0.70  0.85   7         0.0008     0
# tramo existente de 0,40 m que se conserva
    9     8     90.3   C             0.4    0.3    0.014   0.80    0.70  0.85   7         0.0007     0
    8     5    121.4   C             0      0      0.013   1.20    0.65  0.85   9         0.0010     0
    5     2    115.6   O             0      0.5    0.013   0.90    0.65  0.85   9         0.0008     0
# salida al aliviadero por un marco existente
    2     1     96.0   "MARCO 2X1"   1      0.1    0.015   0.40    0.60  0.80  10         0.0002     0
# Calle de la Fuente
   15    14     90.4   C             0      0      0.013   2.10    0.75  0.90  10         0.0018     0
   14    13     90.1   C             0.5    0.1    0.013   1.80    0.75  0.90  10         0.0015     0
   13    10     98.0   C             0      0      0.013   1.60    0.75  0.90   9         0.0014     0
# Calle del Molino: pendiente de la calle, tamaño libre
   17    16     95.1   C             0      0.8    0.013   1.70    0.70  0.90  11         0.0016     0
   16     8    120.2   C             0      0.8    0.013   1.50    0.70  0.90  10         0.0013     0
# Polígono industrial
    7     6    120.0   C             0      0      0.013   2.40    0.80  0.90  12         0.0004     0.0040
    6     5    128.3   C             0      0      0.013   2.20    0.80  0.90  12         0.0004     0.0060
# Plaza de la Iglesia
    4     3     95.0   C             0      0      0.013   0.70    0.70  0.85   6         0.0005     0
    3     2    110.2   C             0      0      0.013   0.85    0.70  0.85   6         0.0006     0
