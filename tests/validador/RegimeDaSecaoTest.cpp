#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TQuadroRendTributaveis.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Ni.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "validador/TArquivoDados.h"
#include "validador/TRegistro.h"

// Its own scope: the test programs are built several files to a unit.
namespace regime_da_secao_testes {

namespace {

using namespace importacao_teste;
using S = SomasDeclaracao;

// Funds and processes both allowed.
const QString kDeclarante = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|S|S|N|N|N|N||");
const QString kFundo = QStringLiteral("FCI|%1|FUNDO ALFA|").arg(Cnpj(QStringLiteral("334445550001")));
const QString kProcesso = QStringLiteral("PROC|2|00000015620138260100||||");
// 0,0107 short of the largest amount.
const QString kQuaseMaior = QStringLiteral("922337203685477.5700");

// A code the declarant, the funds and the processes may all use, with a row of the code table for
// each; the person's lines below stand under it in every section.
const QString kCodigo = QStringLiteral("5936");

// P has a line of her own of code 0561; Q and R a line in each section under the code, Q with tax
// withheld of 1,00, 10,00 and 100,00 in January, each section its own, R with income only.
const QString kP = Cpf(0), kQ = Cpf(1), kR = Cpf(2);
QString Nome(const QString& cpf) { return QStringLiteral("PESSOA ") + QChar(u'A' + cpf.at(8).digitValue()); }
QString Pessoa(const char* tipo, const QString& cpf) {
  return QStringLiteral("%1|%2|%3||").arg(QLatin1String(tipo), cpf, Nome(cpf));
}

QStringList Base() {
  QStringList l{QStringLiteral("IDREC|0561|"), Pessoa("BPFDEC", kP), Mensal(QStringLiteral("RTRT"), {QStringLiteral("10000")})};
  const char* pessoas[3] = {"BPFDEC", "BPFFCI", "BPFPROC"};
  const QString cabecas[3] = {QString(), kFundo, kProcesso};
  const QString retidos[3] = {QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("10000")};
  for (int s = 0; s < 3; ++s) {
    if (!cabecas[s].isEmpty()) l << cabecas[s];
    l << QStringLiteral("IDREC|%1|").arg(kCodigo) << Pessoa(pessoas[s], kQ) << Mensal(QStringLiteral("RTIRF"), {retidos[s]})
      << Pessoa(pessoas[s], kR) << Mensal(QStringLiteral("RTRT"), {QStringLiteral("10000")});
  }
  return Declaracao(l, kDeclarante);
}

// The declaration of the three persons, imported once per run under a code table whose code
// has a row for funds as well.
void PreparaBase(PastaProgramaTemp& pasta) {
  pasta.roda(QStringLiteral("Tolv.FDB"),
             QStringLiteral("INSERT INTO CODRET SELECT ANO, COD_RETENCAO, '1', PF_PJ_AMBOS, DEDUCAO, RENDIMENTOS_ISENTOS, "
                            "DECIMO_TERCEIRO, SUBJUDICE, IN4, REGIME, COMPROVANTE, NAT_DECLARANTE, RESUMO FROM CODRET "
                            "WHERE ANO = '2013' AND COD_RETENCAO = '%1' AND ANEXO = '2'")
                 .arg(kCodigo));
  EXPECT_EQ(ImportaNaPasta(pasta, QStringLiteral("base.txt"), ConteudoArquivo(Base())), 0);
}

// A section, the code table's regimes of the code for the declarant's lines, a fund's and a
// process's (only the section's own brings box 3 anything), and what Q's statement holds in line
// 05 of box 3: her tax withheld in that section alone.
struct Caso {
  const char* nome;
  SecaoLinha secao;
  const char* regimes[3];
  int64_t linha05;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The code has a regime of its own in each annex kind of the code table: the person's statement,
// the guard of the largest amount on a keyed save (its line and the person's stored lines), the
// analysis of an import (its records and the person's stored lines) and its replay of the records
// taken all read a line's code in the row of the line's section. P, 0,0107 short of the largest
// amount in line 05 of her box 3, and R, the same through her line in the section, take nothing
// more that box 3 counts: a record or a keyed line of 0,02 in the section, or R's of code 0561, is
// refused naming the line; the same in the other sections goes in.
class RegimeBySection : public ComImportacao, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    ComImportacao::SetUp();
    const Caso& caso = GetParam();
    m_pasta.copiaPreparada(QStringLiteral("regime_da_secao"), PreparaBase);
    m_pasta.roda(QStringLiteral("Tolv.FDB"),
                 QStringLiteral("UPDATE CODRET SET REGIME = DECODE(ANEXO, '0', '%1', '1', '%2', '%3') WHERE ANO = '2013' "
                                "AND COD_RETENCAO = '%4'")
                     .arg(QLatin1String(caso.regimes[0]), QLatin1String(caso.regimes[1]), QLatin1String(caso.regimes[2]),
                          kCodigo));
    // The summaries do not hold those amounts: the sums are read from the lines.
    m_pasta.roda(kBanco, QStringList{QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOANTERIOR_JAN) SELECT "
                                                    "TOLV_ITEM_DK, %1 FROM TOLV_ITENS WHERE E_NR_PF_PJ = '%2' AND "
                                                    "TRIB_TRIBU = '0561'")
                                         .arg(kQuaseMaior, kP.left(9)),
                                     QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOATUAL_JAN) SELECT "
                                                    "I.TOLV_ITEM_DK, %1 FROM TOLV_ITENS I JOIN FONTES F ON F.FONTE_DK = "
                                                    "I.E_FONTE_DK WHERE I.E_NR_PF_PJ = '%2' AND %3")
                                         .arg(kQuaseMaior, kR.left(9), Fonte(caso.secao)),
                                     QStringLiteral("UPDATE RESUMOS SET OK = 0")}
                             .join(QStringLiteral(";\n")));
  }

  static QString Fonte(SecaoLinha secao) {
    switch (secao) {
      case SecaoLinha::kFundo: return QStringLiteral("F.FONTE_DK > 1 AND F.IN_TIPO = 0");
      case SecaoLinha::kProcesso: return QStringLiteral("F.IN_TIPO = 1");
      case SecaoLinha::kDeclarante: break;
    }
    return QStringLiteral("F.FONTE_DK = 1");
  }

  // The declaration as the open dialog loads it.
  void Abre(TTolv& tolv) {
    tolv.GetContribuinte().SetTipo(kNiCnpj);
    tolv.GetContribuinte().SetNi(kCnpj);
    tolv.CarregaAnoCalendario(QStringLiteral("2013"));
    TColecaoTolv indice;
    ASSERT_TRUE(indice.CarregaTolv(tolv));
  }

  // A keyed line of the person under the code with tax withheld in January, saved in the owner's
  // section; the box its save is refused naming, kQuadros when it goes in.
  static S::Quadro Digita(TTolv& tolv, TTolvAnexo& dono, const QString& cpf, const QString& codigo, int centavos) {
    TTolvItem l(tolv, dono);
    l.GetBeneficiario().SetNi(cpf);
    l.GetBeneficiario().GetNome().SetValor(Nome(cpf));
    l.GetCodigoRetencao().SetCodigo(codigo);
    l.GetTributaveis().GetSerie(TRendimentosTributaveis::kRetido).Mes(1).SetValorMonetario(::Valor::deCentavos(centavos));
    TColecaoTolvItem& itens = dono.GetItens();
    itens.SetModoLista(false);
    try {
      itens.Grava(l);
    } catch (const EColecaoError& e) {
      EXPECT_EQ(e.Codigo(), Mensagens::kSomaDeclaracaoExcedida);
      for (int q = 0; q < S::kQuadros; ++q)
        if (e.Argumentos() == S::Nome(S::Quadro(q))) return S::Quadro(q);
      ADD_FAILURE() << e.Argumentos().toStdString();
    }
    return S::kQuadros;
  }

  // The file lines of the import's findings that name box 3.
  std::vector<int> LinhasRecusadas() const {
    std::vector<int> linhas;
    static const QRegularExpression numero(QStringLiteral("^Linha: 0*(\\d+) "));
    for (const QString& l : analise_teste::LinhasLog(CaminhoLog())) {
      if (!l.contains(QStringLiteral("quadro 3"))) continue;
      const QRegularExpressionMatch m = numero.match(l);
      linhas.push_back(m.hasMatch() ? m.captured(1).toInt() : -1);
    }
    return linhas;
  }
};

TEST_P(RegimeBySection, TheStatementTheGuardTheAnalysisAndTheReplayReadTheSectionsRow) {
  const Caso& caso = GetParam();
  {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    ASSERT_NO_FATAL_FAILURE(Abre(tolv));

    // The statement: Q's tax withheld in the section alone.
    TBeneficiarioTolv q(&tolv);
    q.SetNi(kQ);
    TComprovantePF comprovante(q);
    ASSERT_TRUE(tolv.GetColecaoComprovante().CarregaComprovante(comprovante));
    EXPECT_EQ(comprovante.GetQuadro3().GetTotalQ3L5().GetValorInterno().dezMilesimos(), caso.linha05);

    // The guard: R's stored line in the section counts; P's keyed line counts in the section alone
    // (0,05: past the limit even where it replaces a stored line of 0,02).
    EXPECT_EQ(Digita(tolv, tolv, kR, QStringLiteral("0588"), 2), S::kQ3L5);
    for (int s = 0; s < 3; ++s) {
      const SecaoLinha secao = SecaoLinha(s);
      std::unique_ptr<TAnexoFC> anexo;
      if (secao != SecaoLinha::kDeclarante) {
        anexo = std::make_unique<TAnexoFC>(tolv, secao == SecaoLinha::kProcesso ? TAnexoFC::kProcesso : TAnexoFC::kFundo);
        anexo->SetFonteDK(Valor(QStringLiteral("SELECT F.FONTE_DK FROM FONTES F WHERE ") + Fonte(secao)));
      }
      TTolvAnexo& dono = anexo ? static_cast<TTolvAnexo&>(*anexo) : tolv;
      EXPECT_EQ(Digita(tolv, dono, kP, kCodigo, 5), secao == caso.secao ? S::kQ3L5 : S::kQuadros) << "section " << s;
    }
  }
  TColecao::FechaConexoes();

  // The analysis: R's record of code 0561, and P's of the code in the section alone.
  QStringList corpo{QStringLiteral("IDREC|0561|"), Pessoa("BPFDEC", kR), Mensal(QStringLiteral("RTIRF"), {QStringLiteral("2")})};
  std::map<SecaoLinha, int> linhas;
  const char* pessoas[3] = {"BPFDEC", "BPFFCI", "BPFPROC"};
  const QString cabecas[3] = {QString(), kFundo, kProcesso};
  for (int s = 0; s < 3; ++s) {
    if (!cabecas[s].isEmpty()) corpo << cabecas[s];
    corpo << QStringLiteral("IDREC|%1|").arg(kCodigo) << Pessoa(pessoas[s], kP) << Mensal(QStringLiteral("RTIRF"), {QStringLiteral("2")});
    linhas[SecaoLinha(s)] = 3 + int(corpo.size());
  }
  const QStringList arquivo = Declaracao(corpo, kDeclarante);
  EXPECT_EQ(Importa(arquivo), TExecucaoImportacao::Fim::Concluido);
  EXPECT_EQ(LinhasRecusadas(), (std::vector<int>{6, linhas[caso.secao]}));
  m_sessao.reset();
  TColecao::FechaConexoes();

  // The replay of the same records, every line taken: P's in the section, R's of code 0561.
  TArquivoDados dados(CaminhoLog());
  dados.AnoCalendario = QStringLiteral("2013");
  for (int i = 1; i <= arquivo.size(); ++i) dados.Flags().Marca(i, true);
  std::map<uint32_t, S::ParcelasQuadros> repetidos;
  ASSERT_TRUE(TRegistro::RepeteQuadros(dados, Arquivo(), arquivo.size() + 1, [&](uint32_t cpf, const S::ParcelasQuadros& p) {
    for (size_t q = 0; q < p.size(); ++q) repetidos[cpf][q] += p[q];
  }));
  const S::ParcelasQuadros doisCentavos{0, 0, 0, 200};
  EXPECT_EQ(repetidos, (std::map<uint32_t, S::ParcelasQuadros>{{S::NumeroCpf(kP), doisCentavos}, {S::NumeroCpf(kR), doisCentavos}}));
}

INSTANTIATE_TEST_SUITE_P(Sections, RegimeBySection,
                         testing::Values(Caso{"Declarant", SecaoLinha::kDeclarante, {"C", "E", "N"}, 10000},
                                         Caso{"Fund", SecaoLinha::kFundo, {"F", "C", "E"}, 100000},
                                         Caso{"Process", SecaoLinha::kProcesso, {"E", "N", "C"}, 1000000}),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace regime_da_secao_testes
