/*
 * Pairs the error codes with the step that detects them and their message text, as one read-only
 * table. A code does not identify a single row: 1, 2, 3, 7 and 9 have two each, and both rows of 9
 * even name the same step. SinError has no row.
 */
#include "nucleo/calculo/errores.h"

namespace zuv {

std::span<const EntradaError> TablaErrores() {
    // Rows go by ascending code, but position is not the code: tabla[4] holds code 3.
    static constexpr EntradaError tabla[] = {
        {ErrorBifurcacion, "topología", mensaje::Bifurcacion},
        {ErrorExponenteCortas, "datos de lluvia", mensaje::ExponenteCortas},
        {ErrorDosVerticesFinales, "topología", mensaje::DosVerticesFinales},
        {ErrorExponenteLargas, "datos de lluvia", mensaje::ExponenteLargas},
        {ErrorSinRamales, "topología", mensaje::SinRamales},
        {ErrorIntensidades, "datos de lluvia", mensaje::Intensidades},
        {ErrorMismoVertice, "topología", mensaje::MismoVertice},
        {ErrorCircuitoCerrado, "topología", mensaje::CircuitoCerrado},
        {ErrorFueraHidrogramas, "topología", mensaje::FueraHidrogramas},
        {ErrorValorNoNumerico, "datos de ramales", mensaje::ValorNoNumerico},
        {ErrorValorNoNumerico, "datos generales", mensaje::DatoSinValor},
        {ErrorIntensidadNoReal, "datos de lluvia", mensaje::IntensidadNoReal},
        {ErrorSeccionCatalogo, "datos de ramales", mensaje::SeccionNoExiste},
        {ErrorSeccionCatalogo, "datos de ramales", mensaje::SeccionNoValida},
        {ErrorFichero, "ficheros de trabajo", mensaje::Fichero},
        {ErrorCatalogo, "catálogo", "Error en la base de datos \"...\" al ...: ..."},
        {ErrorInterno, "cálculo", mensaje::Interno},
        {ErrorFueraDeRango, "cálculo", mensaje::FueraDeRango},
        {ErrorInterrumpido, "orden de cálculo", "Cálculo abortado por el usuario."},
    };
    // The span only points at the rows; being static, they outlive the call.
    return tabla;
}

} // namespace zuv
