/*
 * Returns a function-local static, built on first call and shared afterwards.
 */
#include "nucleo/modelo/TSingleTolv.h"

TSingleTolv& TSingleTolv::Instancia() {
  static TSingleTolv instancia;
  return instancia;
}
