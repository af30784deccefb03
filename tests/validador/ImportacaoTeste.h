#pragma once

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AnaliseArquivoTeste.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/ReposicaoInstalada.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TSessaoImportacao.h"

namespace importacao_teste {

inline const QString kCnpj = QStringLiteral("11444777000161");
inline const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");
inline const QString kCabecalho = QStringLiteral("TOLV|2014|2013|N||F8UCL6S|");
inline const QString kRespo = QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444||||");
inline const QString kDecpj = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||");

// A monthly record: its identifier and the values of January to December and the thirteenth.
// The files' declaration opened through the index as the open dialog opens it, with the put-back of
// a copy an import kept aside installed: what that told the user.
inline QString AbreContandoReposicao(TColecaoTolv& indice) {
  const ReposicaoInstalada reposicao;
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.GetContribuinte().SetTipo(kNiCnpj);
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.CarregaAnoCalendario(QStringLiteral("2013"));
  EXPECT_TRUE(indice.CarregaTolv(tolv));
  tolv.LiberaItens();
  return reposicao.Avisos();
}

inline QString Mensal(const QString& tipo, QStringList valores) {
  while (valores.size() < 13) valores << QString();
  return tipo + u'|' + valores.join(u'|') + u'|';
}

// The header of a company's declaration of 2013, the lines given and the trailer.
inline QStringList Declaracao(const QStringList& corpo, const QString& declarante = kDecpj) {
  return QStringList{kCabecalho, kRespo, declarante} + corpo + QStringList{QStringLiteral("FIMTOLV|")};
}

// The lines as a file of the layout holds them: Windows-1252, each ended by CR LF.
inline QByteArray ConteudoArquivo(const QStringList& linhas) {
  return Cp1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A fixture's declaration, imported into the folder as the wizard imports it (its log in
// DADOS/TEMP), the connections closed after it; the findings' count.
inline int ImportaNaPasta(PastaProgramaTemp& pasta, const QString& nome, const QByteArray& conteudo) {
  const QString arquivo = pasta.caminho() + u'/' + nome;
  analise_teste::GravaArquivo(arquivo, conteudo);
  int erros = -1;
  {
    TSessaoImportacao sessao(pasta.dados() + QStringLiteral("/TEMP/dec.log"));
    sessao.Dados().SetMostraAviso(ExibeAviso);
    EXPECT_EQ(sessao.Execucao().ImportaArquivo(arquivo), TExecucaoImportacao::Fim::Concluido)
        << sessao.Execucao().Erro().toStdString();
    erros = sessao.Dados().Contagem.Erros;
    sessao.Dados().FechaLog();
  }
  TColecao::FechaConexoes();
  return erros;
}

// The CPF of base 100000000 + i, with its check digits.
inline QString Cpf(int i) {
  const QString base = QString::number(100000000 + i);
  int soma = 0;
  for (int k = 0; k < 9; ++k) soma += base[k].digitValue() * (10 - k);
  const int d1 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  soma = d1 * 2;
  for (int k = 0; k < 9; ++k) soma += base[k].digitValue() * (11 - k);
  const int d2 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  return base + QString::number(d1) + QString::number(d2);
}

// The CNPJ of a twelve-digit base, with its check digits.
inline QString Cnpj(const QString& base) {
  static const int pesos[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int k = 0; k < 12; ++k) soma += base[k].digitValue() * pesos[k];
  const int d1 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  const QString com = base + QString::number(d1);
  soma = com[0].digitValue() * 6;
  for (int k = 0; k < 12; ++k) soma += com[k + 1].digitValue() * pesos[k];
  const int d2 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  return com + QString::number(d2);
}

// `n` beneficiary lines of code 0561, each with its income and tax withheld in January (cents
// 100 (i + 1) and 10 (i + 1), times `fator`).
inline QStringList Beneficiarios(int n, int primeiro = 0, int fator = 1) {
  QStringList linhas{QStringLiteral("IDREC|0561|")};
  for (int i = primeiro; i < primeiro + n; ++i) {
    linhas << QStringLiteral("BPFDEC|%1|BENEFICIARIO %2||").arg(Cpf(i)).arg(QChar(u'A' + i % 26));
    linhas << Mensal(QStringLiteral("RTRT"), {QString::number(100 * (i + 1) * fator)});
    linhas << Mensal(QStringLiteral("RTIRF"), {QString::number(10 * (i + 1) * fator)});
  }
  return linhas;
}

// A program folder with the shipped databases, a scripted message box, and imports of files
// written by the test, each through a session of its own as the wizard makes them.
class ComImportacao : public analise_teste::WithAnalysis {
 protected:
  void TearDown() override {
    m_sessao.reset();
    WithAnalysis::TearDown();
  }

  QString Arquivo() const { return m_pasta.caminho() + QStringLiteral("/entrada.txt"); }
  void Escreve(const QStringList& linhas) {
    analise_teste::GravaArquivo(Arquivo(), ConteudoArquivo(linhas));
  }

  // A new session, its log in DADOS/TEMP; `preparo` may set the run state's hooks first.
  TExecucaoImportacao::Fim ImportaArquivo(const QString& arquivo,
                                          const std::function<void(TSessaoImportacao&)>& preparo = {}) {
    m_sessao.reset();
    m_sessao = std::make_unique<TSessaoImportacao>(CaminhoLog());
    m_sessao->Dados().SetMostraAviso(ExibeAviso);
    if (preparo) preparo(*m_sessao);
    const auto fim = m_sessao->Execucao().ImportaArquivo(arquivo);
    Dados().FechaLog();
    return fim;
  }
  TExecucaoImportacao::Fim Importa(const QStringList& linhas,
                                   const std::function<void(TSessaoImportacao&)>& preparo = {}) {
    Escreve(linhas);
    return ImportaArquivo(Arquivo(), preparo);
  }

  TArquivoDados& Dados() { return m_sessao->Dados(); }
  QString Valor(const QString& sql, const QString& arquivo = kBanco) const { return m_pasta.le(arquivo, sql); }
  bool BancoExiste(const QString& arquivo = kBanco) const { return QFileInfo::exists(m_pasta.dados() + u'/' + arquivo); }
  int Linhas() const { return Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS")).toInt(); }

  std::unique_ptr<TSessaoImportacao> m_sessao;
};

}  // namespace importacao_teste
