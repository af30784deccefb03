/*
 * Two test doubles for the remittance checks, kept entirely in memory. ConsultasFalsas answers
 * reference lookups from sets and maps that the constructor and member initializers fill, and
 * tests may edit these public containers before a case. Each existence check raises either
 * perguntasBanco or perguntasCache, depending on which entry point was called, so a test can tell
 * whether the code under test asked the database or the cache. Withholding-code and taxation-form
 * lookups count nothing. DeclaracaoFalsa simply returns its public fields, which a test sets
 * before running, and counts its fund-root lookups.
 */
#pragma once

#include <QString>

#include <map>
#include <set>

#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/valores/Ni.h"
#include "secoes/IzuqConsultasRemessa.h"
#include "secoes/IzuqDeclaracaoRemessa.h"

namespace remessa_teste {

// Reference tables of a few rows, counting the questions that would reach a database.
class ConsultasFalsas : public IzuqConsultasRemessa {
 public:
  // One withholding-code row: BuscaCodigoRetencao copies tipo, fundo and naturezas into the target
  // through SetPfPjAmbos, SetAnexo and SetNaturezas, in that order.
  struct Codigo {
    QString tipo;
    QString fundo;
    QString naturezas;
  };

  // Five codes and three forms. 9002 differs from 0473 only in its second text, and 9003 only in
  // its nature list, so each case can vary a single attribute.
  ConsultasFalsas() {
    codigos[QStringLiteral("0473")] = {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("0123489")};
    codigos[QStringLiteral("0610")] = {QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("0123489")};
    codigos[QStringLiteral("9001")] = {QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("0123489")};
    codigos[QStringLiteral("9002")] = {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("0123489")};
    codigos[QStringLiteral("9003")] = {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("2")};
    formas[10] = {10, QStringLiteral("F"), QStringLiteral("Com retenção"), QStringLiteral("V")};
    formas[40] = {40, QStringLiteral("V"), QStringLiteral("Sem retenção"), QStringLiteral("F")};
    formas[50] = {50, QStringLiteral("V"), QStringLiteral("Qualquer"), QStringLiteral("V")};
  }

  // Same set as ExistePaisEmCache: the two differ only in which counter they raise.
  bool ExistePais(int codigo) override {
    ++perguntasBanco;
    return paises.count(codigo) > 0;
  }
  bool ExistePaisEmCache(int codigo) override {
    ++perguntasCache;
    return paises.count(codigo) > 0;
  }
  bool ExisteRelacao(const QString& codigo) override {
    ++perguntasBanco;
    return relacoes.count(codigo) > 0;
  }
  // An unknown code returns false and leaves destino untouched.
  bool BuscaCodigoRetencao(const QString& codigo, TCodigoRetencao& destino) override {
    const auto achado = codigos.find(codigo);
    if (achado == codigos.end()) return false;
    destino.SetCodigo(codigo);
    destino.SetPfPjAmbos(achado->second.tipo);
    destino.SetAnexo(achado->second.fundo);
    destino.SetNaturezas(achado->second.naturezas);
    return true;
  }
  // Returns a copy of the stored form, or nullopt for a number that is not in the map.
  std::optional<TzuqFormaTributacao> BuscaFormaTributacao(int codigo) override {
    const auto achada = formas.find(codigo);
    if (achada == formas.end()) return std::nullopt;
    return achada->second;
  }
  // The text goes through toInt, so "0110" finds 110, while text that is not a number becomes 0,
  // which is not in tipos, and the answer is false.
  bool ExisteTipoRendimento(const QString& codigo) override {
    ++perguntasBanco;
    return tipos.count(codigo.toInt()) > 0;
  }
  bool ExisteTipoRendimentoEmCache(int codigo) override {
    ++perguntasCache;
    return tipos.count(codigo) > 0;
  }

  std::set<int> paises{586, 63};
  std::set<QString> relacoes{QStringLiteral("500"), QStringLiteral("900")};
  std::map<QString, Codigo> codigos;
  std::map<int, TzuqFormaTributacao> formas;
  std::set<int> tipos{110, 240, 250, 300};
  // The counters start at zero and are never reset, so each test sees only its own questions.
  int perguntasBanco = 0;
  int perguntasCache = 0;
};

// A declaration: a company of nature 0 by default, outside the verification.
class DeclaracaoFalsa : public IzuqDeclaracaoRemessa {
 public:
  uint8_t TipoNiDeclarante() const override { return tipoNi; }
  std::optional<int> CodigoNatureza() const override { return natureza; }
  bool AdministraFundoClube() const override { return administrador; }
  bool PagamentosCopa() const override { return copa; }
  bool VerificacaoEmCurso() const override { return verificando; }
  // Only the first eight characters are compared. For example, "11444777000161" gives "11444777",
  // which matches, so the answer is "Fundo de Teste"; any other root gives "SemErro".
  QString FundoMesmaRaiz(const QString& cnpj) override {
    ++perguntasFundo;
    return cnpj.left(8) == raizFundo ? QStringLiteral("Fundo de Teste") : QStringLiteral("SemErro");
  }

  // Defaults: a CNPJ declarant of nature 0 that administers no club fund, makes no cup payments
  // and is not being verified.
  uint8_t tipoNi = kNiCnpj;
  std::optional<int> natureza = 0;
  bool administrador = false;
  bool copa = false;
  bool verificando = false;
  QString raizFundo = QStringLiteral("11444777");
  int perguntasFundo = 0;
};

}  // namespace remessa_teste
