/*
 * Holds the installed output in one file-scope pointer; EmiteRelatorio and LogoRelatorio dispatch
 * through it, and return false or an empty image when none is installed.
 */
#include "plataforma/relatorio/SaidaRelatorio.h"

namespace {

ISaidaRelatorio* g_saida = nullptr;

}  // namespace

ISaidaRelatorio* SaidaRelatorio() { return g_saida; }

ISaidaRelatorio* InstalaSaidaRelatorio(ISaidaRelatorio* saida) {
  ISaidaRelatorio* anterior = g_saida;
  g_saida = saida;
  return anterior;
}

bool EmiteRelatorio(relatorio::Relatorio& relatorio, bool visualiza) {
  if (!g_saida) return false;
  if (!visualiza) return g_saida->Imprime(relatorio);
  g_saida->Visualiza(relatorio);
  return true;
}

QImage LogoRelatorio() { return g_saida ? g_saida->Logo() : QImage(); }
