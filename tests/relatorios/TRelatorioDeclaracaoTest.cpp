/*
 * Exercises the shared frame of declaration reports through a small report that builds the frame's
 * heading, optional declarant band and footer, then prints one line per requested record. Each
 * test creates a declaration in the fixture's index and runs the report for the screen or the
 * printer through ExecutaRelatorio. It then reads the captured pages, the message box or a
 * caller's sink. Configuracao carries each test's requests into Monta and brings back what Monta
 * read. This lets the tests check that the report reads the declaration's database on its own,
 * leaving the main window's connection and open transaction as they were. Further tests cover
 * loading failures, empty reports, one report at a time and the PDF text.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MoldurasTeste.h"
#include "RelatoriosTeste.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "relatorios/TRelatorioDeclaracao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_relatorio_declaracao_testes {

using namespace relatorios_teste;
namespace T = TextosRelatorio;

namespace {

// The company's and the person's numbers, unformatted, with check digits.
const QString kCnpj = QStringLiteral("11444777000161");
const QString kCpf = QStringLiteral("11144477735");

// How a test wants its report.
struct Configuracao {
  // Detail lines to print, numbered from 1.
  int registros = 3;
  bool bandaDeclarante = false;
  T::RegraEvento regra = T::RegraEvento::A;
  int lote = 0;
  // Makes Monta throw before building anything.
  bool falhaAoMontar = false;
  // Returned by SemDados, which makes the frame warn and print nothing.
  bool semDados = false;
  bool nomeEmDuasLinhas = true;
  // Filled by the report.
  int montagens = 0;
  // The declaration's item total as read by Monta; -1 means Monta never got that far.
  int totalLinhas = -1;
  // The year read from the declaration's own table.
  QString ano;
};

// The frame's shared pieces and one detail line per record.
class RelatorioDeTeste : public TRelatorioDeclaracao {
 public:
  // Hands the frame the index used to load declarations and a fixed page layout, and fixes the
  // report date so the footer is predictable.
  RelatorioDeTeste(TColecaoTolv& indice, Configuracao& c)
      : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoTeste"), QStringLiteral("Relatório de teste"),
                                      QPageLayout::Landscape, true, true}),
        m_c(c) {
    DefineData(QDate(2014, 3, 5));
  }

  void Monta() override {
    ++m_c.montagens;
    if (m_c.falhaAoMontar) throw std::runtime_error("consulta recusada");
    // The heading's second flag is the negation of the band setting: with the band, the
    // declarant's identification prints in the band on the first page rather than in every
    // heading, as the batch test shows.
    MontaCabecalho({m_c.regra, !m_c.bandaDeclarante, m_c.nomeEmDuasLinhas});
    if (m_c.bandaDeclarante) MontaBandaDeclarante();
    MontaRodape();
    // The declaration's collections read its database too.
    m_c.totalLinhas = Linhas().GetTotal();
    // Leitura is the report's own way into the declaration's database; the year read here must
    // come back while the shared connection stays untouched.
    bd::Consulta ano(Leitura(), QStringLiteral("SELECT AN_RETENCA FROM TOLVS"));
    ano.abre();
    m_c.ano = ano.campo(QStringLiteral("AN_RETENCA")).texto();
    relatorio::Relatorio& rel = Relatorio();
    rel.setLotePaginas(m_c.lote);
    // Yields records until the counter passes registros; with 3, it answers true for 1, 2 and 3,
    // then false at 4.
    rel.proximoRegistro = [this] { return ++m_atual <= m_c.registros; };
    relatorio::Banda& detalhe = rel.detalhe();
    detalhe.setAltura(18);
    detalhe.setFonte(relatorio::FonteRelatorio(8));
    // Each detail line prints the current counter.
    detalhe.campo(QRectF(0, 0, 300, 18), [this] { return QStringLiteral("Registro %1").arg(m_atual); });
  }
  bool SemDados() override { return m_c.semDados; }

 protected:
  // Resets the counter so that another pass starts at record 1.
  void Reinicia() override { m_atual = 0; }

 private:
  // A reference shared with the test, so the results outlive the report object.
  Configuracao& m_c;
  int m_atual = 0;
};

// Fixture with an index of declarations, the captured output in m_saida and the message box in
// m_caixa.
class ReportFrame : public ComDeclaracoes {
 protected:
  // A company declaration with a rectifying type, a special situation, an event date, a
  // responsible for the CNPJ and a complete responsible person, so every heading and band field
  // has a value.
  TTolv& Empresa() {
    return Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"), [](TTolv& t) {
      t.SetTipoDeclaracao(QStringLiteral("R"));
      t.SetSituacaoEspecial(1);
      t.SetDataEvento(QStringLiteral("31/10/2013"));
      t.GetRespCnpj().SetNi(kCpf);
      TResponsavel& r = t.GetResponsavel();
      r.SetNi(QStringLiteral("52998224725"));
      r.GetNome().SetValor(QStringLiteral("MARIA DA SILVA"));
      r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
      r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
      r.GetEmail().SetValor(QStringLiteral("MARIA@EMPRESA.COM.BR"));
    });
  }
  void Executa(const TTolv& tolv, Configuracao& c, bool visualiza = true) {
    // Warnings go to ExibeAviso, the message box; visualiza picks the screen, logged as "tela", or
    // the printer, logged as "impressora".
    ExecutaRelatorio<RelatorioDeTeste>(ExibeAviso, tolv, Indice(), visualiza, c);
  }
  // Every line of every page, a page's lines joined by " | ".
  QStringList Paginas() const {
    QStringList r;
    for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) r << m_saida.Linhas(n).join(QStringLiteral(" | "));
    return r;
  }
};

}  // namespace

TEST_F(ReportFrame, HeadingAndFooterOnEveryPage) {
  TTolv& empresa = Empresa();
  Configuracao c;
  c.registros = 80;
  Executa(empresa, c);
  EXPECT_EQ(m_saida.chamadas, QStringList{"tela"});
  EXPECT_TRUE(m_caixa.chamadas().empty());
  const QStringList paginas = Paginas();
  ASSERT_EQ(paginas.size(), 3);
  for (int n = 0; n < paginas.size(); ++n) {
    SCOPED_TRACE(paginas[n].toStdString());
    const QStringList linhas = m_saida.Linhas(n + 1);
    EXPECT_TRUE(paginas[n].startsWith(QStringLiteral("Tipo: Retificadora | Relatório de teste | Ano-calendário: 2013")));
    EXPECT_TRUE(paginas[n].contains(QStringLiteral("Data do evento: 31/10/2013  -   Extinção")));
    EXPECT_TRUE(paginas[n].contains(QStringLiteral("CNPJ 11.444.777/0001-61 Nome empresarial EMPRESA DE TESTE LTDA")));
    // The footer is each page's last line and numbers the pages from 1.
    EXPECT_EQ(linhas.last(), QStringLiteral("Data: 05/03/2014 Declarante: 11.444.777/0001-61 Versão 1.5 Página %1")
                                 .arg(n + 1));
  }
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Registro 1 |")));
  EXPECT_TRUE(paginas[2].contains(QStringLiteral("Registro 80 |")));
  // No declarant band asked for.
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("Responsável")));

  // The same pages, printed, when the answer was "Imprimir".
  Executa(empresa, c, false);
  // The output log keeps both runs, in order.
  EXPECT_EQ(m_saida.chamadas, QStringList({"tela", "impressora"}));
  EXPECT_EQ(Paginas(), paginas);
}

// The whole name wrapped in the heading: the rule under it goes down with its lines, through none
// of them, with the names of the declarant band too.
TEST_F(ReportFrame, TheRuleUnderAWrappedNameGoesDownWithIt) {
  // Builds a name of at least 150 characters and cuts it to 150, so that it wraps in the heading.
  QString nome;
  while (nome.size() < 150) nome += QStringLiteral("EMPRESA DE NOME MUITO LONGO ");
  TTolv& t = Cria(kCnpj, nome.left(150).trimmed());
  // Runs with and without the declarant band, since the band carries the name too.
  for (const bool banda : {false, true}) {
    Configuracao c;
    c.nomeEmDuasLinhas = false;
    c.bandaDeclarante = banda;
    Executa(t, c);
    ASSERT_GE(m_saida.paginas.quantidade(), 1);
    ConfereMolduras(m_saida.paginas, QStringLiteral("relatório de teste"));
    EXPECT_TRUE(Paginas().front().contains(QStringLiteral("EMPRESA DE NOME MUITO LONGO"))) << Paginas().front().toStdString();
  }
}

TEST_F(ReportFrame, TheDeclarantBandPrintsOnTheReportsFirstPageOnlyAlsoWithBatches) {
  TTolv& empresa = Empresa();
  Configuracao c;
  c.bandaDeclarante = true;
  c.regra = T::RegraEvento::B;
  // A batch ends at the first record that finishes on its last page: here, every record.
  c.registros = 6;
  c.lote = 1;
  Executa(empresa, c);
  const QStringList paginas = Paginas();
  // Six records at one per batch give six pages.
  ASSERT_EQ(paginas.size(), 6);
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("CNPJ 11.444.777/0001-61 Nome empresarial EMPRESA DE TESTE LTDA")));
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Responsável perante o CNPJ CPF: 111.444.777-35")));
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("CPF: 529.982.247-25 Nome: Maria da Silva")));
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Telefone: (61) 3333-4444")));
  // The e-mail as stored, not capitalised as a name.
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("E-mail: MARIA@EMPRESA.COM.BR")));
  for (int n = 1; n < paginas.size(); ++n) {
    EXPECT_FALSE(paginas[n].contains(QStringLiteral("Responsável"))) << n;
    EXPECT_FALSE(paginas[n].contains(QStringLiteral("EMPRESA DE TESTE"))) << n;
    // Each batch of one page numbers on.
    EXPECT_TRUE(paginas[n].endsWith(QStringLiteral("Página %1").arg(n + 1))) << paginas[n].toStdString();
  }
  // Rule B: the company's event as rule A writes it.
  EXPECT_TRUE(paginas[1].contains(QStringLiteral("Data do evento: 31/10/2013  -   Extinção")));
}

TEST_F(ReportFrame, APersonWithoutAResponsiblePersonLeavesThoseLabelsBlank) {
  TTolv& pessoa = Cria(kCpf, QStringLiteral("ANA SOUZA"));
  Configuracao c;
  c.bandaDeclarante = true;
  Executa(pessoa, c);
  const QStringList linhas = m_saida.Linhas(1);
  const QString pagina = linhas.join(QStringLiteral(" | "));
  EXPECT_TRUE(pagina.contains(QStringLiteral("CPF 111.444.777-35 Nome ANA SOUZA")));
  // A declaration with no type set prints as the original.
  EXPECT_TRUE(pagina.contains(QStringLiteral("Tipo: Original")));
  // A person has no responsible for a CNPJ, so that line is absent.
  EXPECT_FALSE(pagina.contains(QStringLiteral("perante o CNPJ")));
  // The band prints, its labels without values.
  EXPECT_TRUE(linhas.contains(QStringLiteral("Responsável pelo preenchimento")));
  EXPECT_TRUE(linhas.contains(QStringLiteral("CPF: Nome:")));
  EXPECT_TRUE(linhas.contains(QStringLiteral("Telefone: Ramal: Fax: E-mail:")));
}

TEST_F(ReportFrame, ADeclarationThatCannotBeLoadedIsToldAndNothingRuns) {
  Empresa();
  struct Caso {
    const char* nome;
    std::function<void(TTolv&)> prepara;
  };
  // Its database file is deleted, so the index still knows its key but the declaration cannot be
  // opened.
  TTolv& semBanco = Cria(kCpf, QStringLiteral("ANA SOUZA"));
  ASSERT_TRUE(QFile::remove(m_pasta.dados() + u'/' + semBanco.GetNomeBancoDeclaracao()));
  const Caso casos[] = {
      {"nova, sem chave nem número", [](TTolv&) {}},
      {"chave que o índice não tem", [](TTolv& t) { t.SetTolvDK(QStringLiteral("999")); }},
      {"banco que não existe mais", [&](TTolv& t) { t.SetTolvDK(semBanco.GetTolvDK()); }},
  };
  // Each case starts with an empty box and a fresh caller with its own error list.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    m_caixa.limpa();
    TErros erros;
    TTolv chamador;
    chamador.SetErros(&erros);
    caso.prepara(chamador);
    Configuracao c;
    Executa(chamador, c);
    // Monta never ran and nothing went to the screen or the printer; only the error box shows.
    EXPECT_EQ(c.montagens, 0);
    EXPECT_TRUE(m_saida.chamadas.isEmpty());
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Não foi possível carregar a declaração a ser impressa.")));
    EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  }
}

TEST_F(ReportFrame, TheOpenDeclarationItsPendingWorkAndTheSharedConnectionAreUntouched) {
  TTolv& empresa = Empresa();
  TTolv& outra = Cria(kCpf, QStringLiteral("ANA SOUZA"));
  // The main window's declaration: loaded on the shared connection, with work not yet kept.
  TErros erros;
  TTolv aberta;
  aberta.SetErros(&erros);
  aberta.SetTolvDK(empresa.GetTolvDK());
  ASSERT_TRUE(Indice().CarregaTolv(aberta));
  // The shared connection used by the open declaration's collections; the reports must leave both
  // the pointer and its file alone.
  bd::Conexao* compartilhada = TColecao::GetBancoDeclaracao();
  ASSERT_NE(compartilhada, nullptr);
  const QString arquivo = compartilhada->arquivo();
  bd::Transacao& pendente = aberta.GetTransacaoDeclaracao();
  aberta.GetItens();  // a collection of the open declaration on its transaction
  // A row inserted inside the open transaction and not yet committed.
  bd::Consulta insere(pendente, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ, NM_NM_EMPR) "
                                               "VALUES (2, 0, '114447770001', 'FUNDO PENDENTE')"));
  insere.executa();
  ASSERT_TRUE(pendente.ativa());

  // A report on the open declaration, then one on another declaration.
  for (TTolv* alvo : {&empresa, &outra}) {
    Configuracao c;
    // Checked while the report is shown, that is, while the report's own reading is in use.
    m_saida.durante = [&] {
      EXPECT_EQ(TColecao::GetBancoDeclaracao(), compartilhada);
      EXPECT_EQ(compartilhada->arquivo(), arquivo);
    };
    Executa(*alvo, c);
    ASSERT_EQ(c.montagens, 1);
    // The item total and the year come from the report's own reading of each target declaration.
    EXPECT_EQ(c.totalLinhas, 0);
    EXPECT_EQ(c.ano, "2013");
    EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
    EXPECT_EQ(TColecao::GetBancoDeclaracao(), compartilhada);
    EXPECT_TRUE(compartilhada->conectada());
    EXPECT_EQ(compartilhada->arquivo(), arquivo);
    EXPECT_TRUE(pendente.ativa());
  }
  // The work still belongs to the open declaration and is kept when it commits.
  pendente.commit();
  EXPECT_EQ(m_pasta.le(empresa.GetNomeBancoDeclaracao(), QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK = 2")),
            "FUNDO PENDENTE");
  // Releases the collection fetched above.
  aberta.LiberaItens();
}

TEST_F(ReportFrame, WithNoDeclarationOpenTheSharedConnectionStaysWhereItWas) {
  TTolv& empresa = Empresa();
  bd::Conexao* antes = TColecao::GetBancoDeclaracao();
  // There may be no shared connection yet, so its file is read only when one exists.
  const QString arquivoAntes = antes ? antes->arquivo() : QString();
  Configuracao c;
  Executa(empresa, c);
  ASSERT_EQ(m_saida.chamadas, QStringList{"tela"});
  EXPECT_EQ(TColecao::GetBancoDeclaracao(), antes);
  if (antes) {
    EXPECT_EQ(antes->arquivo(), arquivoAntes);
  }
  // Nothing of the report's stays attached to the declaration's file.
  EXPECT_EQ(bd::Conexao::arquivoEmUso(m_pasta.dados() + u'/' + empresa.GetNomeBancoDeclaracao()),
            antes && antes->conectada() && antes->arquivo().endsWith(empresa.GetNomeBancoDeclaracao()));
}

TEST_F(ReportFrame, OneReportOfAClassAtATimeAndAFailedOneNeverBlocksTheNext) {
  TTolv& empresa = Empresa();
  Configuracao falha;
  falha.falhaAoMontar = true;
  // The exception leaves Executa after Monta ran once.
  EXPECT_THROW(Executa(empresa, falha), std::runtime_error);
  EXPECT_EQ(falha.montagens, 1);

  // The next one opens; a second call while it is shown does nothing.
  Configuracao c, segunda;
  // Runs while the first report is shown: the nested request is ignored, which also shows that the
  // earlier failure left nothing blocked.
  m_saida.durante = [&] { Executa(empresa, segunda); };
  Executa(empresa, c);
  EXPECT_EQ(c.montagens, 1);
  EXPECT_EQ(segunda.montagens, 0);
  EXPECT_EQ(m_saida.chamadas, QStringList{"tela"});
  m_saida.durante = {};
  // Once the first report is closed, the same request opens normally.
  Executa(empresa, segunda);
  EXPECT_EQ(segunda.montagens, 1);
}

TEST_F(ReportFrame, AReportWithNothingToPrintSaysSoAndPrintsNothing) {
  TTolv& empresa = Empresa();
  Configuracao c;
  c.semDados = true;
  // In print mode, semDados stops the run before any output.
  Executa(empresa, c, false);
  EXPECT_TRUE(m_saida.chamadas.isEmpty());
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, "Não existem dados a serem impressos.");
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(m_caixa.ultima().flags, 48);
}

// What the frame tells goes to the caller's sink, shaped as the box shows it; with no sink the
// run tells nothing and opens no box.
TEST_F(ReportFrame, WhatARunTellsGoesToTheCallersSinkAndNowhereElse) {
  TTolv& empresa = Empresa();
  TErros erros;
  TTolv semChave;
  semChave.SetErros(&erros);
  std::vector<Aviso> avisos;
  // Records every warning the frame sends, instead of showing it.
  const MostraAviso anota = [&](const Aviso& a) {
    avisos.push_back(a);
    return 1;
  };
  Configuracao vazio;
  vazio.semDados = true;
  // A run with no data sends its own text, title and flags.
  ExecutaRelatorio<RelatorioDeTeste>(anota, empresa, Indice(), true, vazio);
  Configuracao c;
  // A declaration without a key sends a typed error rather than ready text.
  ExecutaRelatorio<RelatorioDeTeste>(anota, semChave, Indice(), true, c);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(avisos[0].via, Aviso::Via::Proprio);
  EXPECT_EQ(avisos[0].texto, "Não existem dados a serem impressos.");
  EXPECT_EQ(avisos[0].titulo, "Aviso");
  EXPECT_EQ(avisos[0].flags, 48);
  EXPECT_EQ(avisos[1].via, Aviso::Via::Tipo);
  EXPECT_EQ(avisos[1].tipo, TipoAviso::Erro);
  EXPECT_EQ(avisos[1].texto, "Não foi possível carregar a declaração a ser impressa.");
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // The overloads without a sink run silently: no box, no new warnings and no output.
  ExecutaRelatorio<RelatorioDeTeste>(semChave, Indice(), true, c);
  ExecutaRelatorio<RelatorioDeTeste>(empresa, Indice(), true, vazio);
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(avisos.size(), 2u);
  EXPECT_TRUE(m_saida.chamadas.isEmpty());
}

TEST_F(ReportFrame, ThePdfOfAReportHoldsItsTexts) {
  TTolv& empresa = Empresa();
  Configuracao c;
  c.registros = 70;
  Executa(empresa, c);
  QTemporaryDir pasta;
  // Writes the captured pages to a PDF in a temporary folder and extracts its text.
  const QString texto = m_saida.TextoPdf(pasta.filePath(QStringLiteral("relatorio.pdf")));
  // The extracted text has one form feed per page.
  EXPECT_EQ(texto.count(u'\f'), m_saida.paginas.quantidade());
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de teste")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Declarante: 11.444.777/0001-61")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Registro 70")));
}

}  // namespace t_relatorio_declaracao_testes
