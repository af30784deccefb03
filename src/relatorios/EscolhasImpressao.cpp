/*
 * Keeps the user's print choices in an ini file in the data folder, and answers per report type
 * from the program's report catalog. Le starts from the caller's choices and replaces each one
 * only with a value from an accepted list, so a missing or unknown entry keeps the given default.
 * Grava writes both choices, plus the report's own entry when its catalog row has a key. The other
 * functions look the report type up in the catalog and answer a neutral value (0 or false) for an
 * unknown type.
 */
#include "relatorios/EscolhasImpressao.h"

#include <QStringList>

#include "logica/CatalogoRelatorios.h"
#include "nucleo/configuracao/Diretorios.h"
#include "plataforma/sistema/ArquivoIni.h"

namespace EscolhasImpressao {

namespace {

const QString kBeneficiarios = QStringLiteral("Beneficiarios");
const QString kRelatorio = QStringLiteral("Relatorio");

// The value read when it is one of those listed; else the choice as it was.
void leUm(const ArquivoIni& ini, const QString& secao, const QString& chave, const QStringList& aceitos,
          QString& escolha) {
  const QString lido = ini.le(secao, chave);
  // Matched exactly and with case: "cpf" is ignored and the choice is kept.
  if (aceitos.contains(lido)) escolha = lido;
}

}  // namespace

QString Arquivo() { return DiretorioDados() + QStringLiteral("/Tolv.ini"); }

Escolhas Le(const QString& arquivo, Escolhas escolhas) {
  const ArquivoIni ini(arquivo);
  leUm(ini, kBeneficiarios, QStringLiteral("Ordenacao"), {QStringLiteral("Alfabetica"), QStringLiteral("CPF")},
       escolhas.ordenacao);
  // The current choice is turned into text first, so an unaccepted value leaves visualizar as it
  // was.
  QString impressao = escolhas.visualizar ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir");
  leUm(ini, kRelatorio, QStringLiteral("Impressao"), {QStringLiteral("Visualizar"), QStringLiteral("Imprimir")},
       impressao);
  escolhas.visualizar = impressao == u"Visualizar";
  return escolhas;
}

bool Grava(const QString& arquivo, const Escolhas& escolhas, int tipoImpressao) {
  const ArquivoIni ini(arquivo);
  bool ok = true;
  const auto grava = [&](const QString& secao, const QString& chave, const QString& valor) {
    // The write comes before the &&, so every entry is attempted even after a failure, and ok ends
    // false if any failed.
    ok = ini.grava(secao, chave, valor) && ok;
  };
  grava(kBeneficiarios, QStringLiteral("Ordenacao"), escolhas.ordenacao);
  grava(kRelatorio, QStringLiteral("Impressao"),
        escolhas.visualizar ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir"));
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(tipoImpressao);
  // Written only when the type is in the catalog and its row names a key.
  if (linha && !linha->chaveIni.isEmpty()) grava(linha->secaoIni, linha->chaveIni, linha->valorIni);
  return ok;
}

int Codigo(int tipoImpressao, bool visualizar) {
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(tipoImpressao);
  // An unknown type answers 0.
  if (!linha) return 0;
  return visualizar ? linha->codigoVisualizar : linha->codigoImprimir;
}

bool MostraJanela(int tipoImpressao, bool declaracaoAberta) {
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(tipoImpressao);
  return linha && Acontece(linha->janela, declaracaoAberta);
}

int Ajuda(int tipoImpressao) {
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(tipoImpressao);
  return linha ? linha->ajuda : 0;
}

QString Legenda(const QString& sufixo) {
  // "Resumo" gives "Impressão - Resumo"; an empty suffix gives the bare word.
  return sufixo.isEmpty() ? QStringLiteral("Impressão") : QStringLiteral("Impressão - ") + sufixo;
}

}  // namespace EscolhasImpressao
