#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "nucleo/mensagens/Mensagens.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace mensagens_testes {

namespace {

struct Entrada {
  const char* nome;
  int codigo;
};

// The list as the catalogue is made from it.
constexpr Entrada kLista[] = {
#define MENSAGEM(nome, codigo, texto) {#nome, codigo},
#include "nucleo/mensagens/Mensagens.inc"
#undef MENSAGEM
};

// The texts as the program shipped them, one a line: the code, a blank and the text in double
// quotes, with '\\', '"' and carriage return written \\, \" and \r.
std::map<int, QString> TextosEntregues() {
  QFile arquivo(CaminhoConstrucao(TOLV_DADOS_MENSAGENS "/textos.txt"));
  std::map<int, QString> textos;
  if (!arquivo.open(QIODevice::ReadOnly)) return textos;
  static const QRegularExpression linha(QStringLiteral("^(\\d+) \"(.*)\"$"));
  for (const QString& l : QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const auto m = linha.match(l);
    if (!m.hasMatch()) {
      ADD_FAILURE() << "linha ilegível: " << l.toStdString();
      continue;
    }
    QString texto;
    const QString escrito = m.captured(2);
    for (qsizetype i = 0; i < escrito.size(); ++i) {
      if (escrito[i] == u'\\' && i + 1 < escrito.size()) {
        ++i;
        texto += escrito[i] == u'r' ? QChar(u'\r') : escrito[i];
      } else {
        texto += escrito[i];
      }
    }
    textos[m.captured(1).toInt()] = texto;
  }
  return textos;
}

TEST(Catalogue, KeepsEveryTextAsShipped) {
  const std::map<int, QString> entregues = TextosEntregues();
  ASSERT_EQ(int(entregues.size()), Mensagens::kQuantidade);
  for (const auto& [codigo, texto] : entregues) EXPECT_EQ(Mensagens::texto(codigo), texto) << codigo;
}

TEST(Catalogue, NamesNumberEachCodeOnceFromZeroToTheEnd) {
  std::set<int> codigos;
  for (const Entrada& e : kLista) {
    EXPECT_GE(e.codigo, 0) << e.nome;
    EXPECT_LT(e.codigo, Mensagens::kQuantidade) << e.nome;
    EXPECT_TRUE(codigos.insert(e.codigo).second) << e.nome << " repete o código " << e.codigo;
  }
  EXPECT_EQ(int(codigos.size()), Mensagens::kQuantidade);
}

}  // namespace

}  // namespace mensagens_testes
