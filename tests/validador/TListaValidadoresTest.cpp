/*
 * Checks the catalogue of validation rules held by TListaValidadores, where each ordinal below
 * kQuantidade has a name, a severity and a message. Indice finds a rule by name, and SetMensagem
 * replaces one message in one catalogue only. MensagemOriginal gives the shipped text.
 * FormataMensagem fills a message's %s marks from a semicolon-separated argument list and closes
 * the sentence.
 */
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

#include "suporte/CaminhosConstrucao.h"
#include "suporte/QtGtest.h"
#include "validador/TListaValidadores.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_lista_validadores_testes {

namespace {

TEST(TListaValidadores, CatalogueWithSeveritiesAndMessages) {
  const TListaValidadores catalogo;
  // The ordinals whose severity is a warning; every other rule up to kQuantidade must be an error.
  const std::set<int> avisos = {6, 7, 8, 9, 51, 52, 90, 108, 109, 118, 122, 126, 131, 134, 137, 139, 141};
  for (int i = 0; i < TListaValidadores::kQuantidade; ++i)
    EXPECT_EQ(catalogo.Validador(i).severidade, avisos.count(i) ? TRegraNegocio::kAviso : TRegraNegocio::kErro) << i;
  EXPECT_EQ(catalogo.Validador(62).mensagem, QStringLiteral("Ano-calendário inválido"));
  EXPECT_EQ(catalogo.Validador(44).mensagem, catalogo.Validador(12).mensagem);
  EXPECT_EQ(catalogo.Validador(45).mensagem, catalogo.Validador(12).mensagem);
  EXPECT_TRUE(catalogo.Validador(0).mensagem.isEmpty());
  EXPECT_EQ(catalogo.Validador(138).mensagem, QStringLiteral(" "));
  EXPECT_EQ(catalogo.Validador(146).nome, QStringLiteral("ER_RegraFinal"));
}

// Every rule's name, severity and starting message as the import shipped them, one a line: the
// ordinal, the name, the severity and the message in double quotes (a backslash escapes a double
// quote or itself). The messages a rule shares with the program's catalogue come from there.
TEST(TListaValidadores, EveryRuleKeepsItsNameSeverityAndMessage) {
  QFile arquivo(CaminhoConstrucao(TOLV_DADOS_REGRAS "/regras.txt"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
  // Captures the ordinal, a name without blanks, a one-digit severity and the quoted message. A
  // line that does not match stops the test.
  static const QRegularExpression formato(QStringLiteral("^(\\d+) (\\S+) (\\d) \"(.*)\"$"));
  const TListaValidadores catalogo;
  int linhas = 0;
  for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const auto m = formato.match(linha);
    ASSERT_TRUE(m.hasMatch()) << linha.toStdString();
    QString mensagem = m.captured(4);
    // Undoes the file's escapes: first each backslash-quote, then each doubled backslash.
    mensagem.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    const int i = m.captured(1).toInt();
    // Ordinals must run from 0 with no gap, so each line's ordinal equals the number of lines read
    // before it.
    ASSERT_EQ(i, linhas);
    EXPECT_EQ(catalogo.Validador(i).nome, m.captured(2)) << i;
    EXPECT_EQ(int(catalogo.Validador(i).severidade), m.captured(3).toInt()) << i;
    EXPECT_EQ(catalogo.Validador(i).mensagem, mensagem) << i;
    EXPECT_EQ(TListaValidadores::MensagemOriginal(i), mensagem) << i;
    ++linhas;
  }
  // The file must hold exactly one line per rule, no more and no fewer.
  EXPECT_EQ(linhas, TListaValidadores::kQuantidade);
}

TEST(TListaValidadores, NamesIgnoringCase) {
  // Lower or mixed case finds the same rule, and an unknown name gives -1 rather than throwing.
  EXPECT_EQ(TListaValidadores::Indice(u"ER_OrdemCodRet"), 31);
  EXPECT_EQ(TListaValidadores::Indice(u"er_data_valida"), 32);
  EXPECT_EQ(TListaValidadores::Indice(u"RN_CPF_VALIDO"), 64);
  EXPECT_EQ(TListaValidadores::Indice(u"ER_OrdemBenefRra"), 59);
  EXPECT_EQ(TListaValidadores::Indice(u"RN_Nome_Empresarial_Valido"), 82);
  EXPECT_EQ(TListaValidadores::Indice(u"ER_Inexistente"), -1);
}

TEST(TListaValidadores, ReplacedMessageHoldsOnlyForThatCatalogue) {
  TListaValidadores primeiro;
  primeiro.SetMensagem(u"ER_Tipo_BRPDE", QStringLiteral("Texto do primeiro"));
  EXPECT_EQ(primeiro.Validador(53).mensagem, QStringLiteral("Texto do primeiro"));
  const TListaValidadores segundo;
  // A catalogue built afterwards still holds the shipped text, so the replacement lives in the
  // first object alone.
  EXPECT_EQ(segundo.Validador(53).mensagem, QStringLiteral("%s"));
}

// A message, its arguments separated by semicolons, and the text FormataMensagem must give.
struct CasoFormata {
  const char16_t* mensagem;
  const char16_t* argumentos;
  const char16_t* esperado;
};

class FormatsMessage : public testing::TestWithParam<CasoFormata> {};

TEST_P(FormatsMessage, FillsAndCloses) {
  EXPECT_EQ(TListaValidadores::FormataMensagem(QString::fromUtf16(GetParam().mensagem),
                                               QString::fromUtf16(GetParam().argumentos)),
            QString::fromUtf16(GetParam().esperado));
}

// Each %s takes the next argument. A %s left without one, or given an empty one, is dropped along
// with a blank that follows it, so "ao %s do" with only "CPF" left becomes "ao do". In every case
// listed, a period closes the text unless it already ends in a period or a question mark, and a
// trailing blank stays before that period.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, FormatsMessage,
    testing::Values(
        CasoFormata{u"O %s do advogado não pode ser igual ao %s do declarante", u"CPF",
                    u"O CPF do advogado não pode ser igual ao do declarante."},
        CasoFormata{u"O %s do advogado não pode ser igual ao %s do declarante", u"CNPJ;CNPJ",
                    u"O CNPJ do advogado não pode ser igual ao CNPJ do declarante."},
        CasoFormata{u"Código de receita fora de ordem %s", u"0561", u"Código de receita fora de ordem 0561."},
        CasoFormata{u"Data inválida", u"", u"Data inválida."},
        CasoFormata{u"CPF inválido", u"", u"CPF inválido."},
        CasoFormata{u"Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido.", u"",
                    u"Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido."},
        CasoFormata{u" ", u"", u" ."},
        CasoFormata{u" Registro não importado devido a erro na linha %s ", u"27",
                    u" Registro não importado devido a erro na linha 27 ."},
        CasoFormata{u"Registro fora de ordem para remessa %s", u"", u"Registro fora de ordem para remessa ."},
        CasoFormata{u"%s", u"Texto próprio", u"Texto próprio."},
        CasoFormata{u"Tentar novamente?", u"", u"Tentar novamente?"},
        CasoFormata{u"De %s a %s dias", u";9", u"De a 9 dias."},
        CasoFormata{u"Linha não termina com delimitador pipe \"|\"", u"",
                    u"Linha não termina com delimitador pipe \"|\"."}));

}  // namespace

}  // namespace t_lista_validadores_testes
