#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "suporte/QtGtest.h"

namespace durabilidade_testes {

namespace {

using Evento = Durabilidade::Evento;

struct Registro {
  std::vector<std::pair<Evento, QString>> eventos;
  Registro() {
    Durabilidade::DefineObservador([this](Evento e, const QString& c) { eventos.emplace_back(e, c); });
  }
  ~Registro() { Durabilidade::DefineObservador({}); }
};

QByteArray Conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// What each event tells already holds on the disk when it is seen, in the order it happened: a new
// file is synchronised under its own name while the old one still holds the name, the name holds
// the new file when its replacement is seen and its folder is synchronised after; a mark is gone when
// its removal is seen, and its folder synchronised after. A file replaced whole (GravacaoSegura)
// and one put in another's place (Substitui) follow the one rule.
TEST(Durabilidade, EachEventIsSeenOnceWhatItTellsHolds) {
  QTemporaryDir pasta;
  const QString ini = pasta.filePath(QStringLiteral("Tolv.ini"));
  const QString banco = pasta.filePath(QStringLiteral("banco.fdb"));
  const QString copia = pasta.filePath(QStringLiteral("banco.fdb.antes"));
  const QString marca = pasta.filePath(QStringLiteral("banco.fdb.importando"));
  Escreve(ini, "antes");
  Escreve(banco, "banco");
  Escreve(copia, "copia");
  Escreve(marca, "marca");

  QStringList quebras;
  std::vector<std::pair<Evento, QString>> vistos;
  // The name that takes the file a synchronisation saw, and what it holds until then.
  QString temporario;
  Durabilidade::DefineObservador([&](Evento e, const QString& c) {
    vistos.emplace_back(e, c);
    const auto confere = [&](bool vale, const char* oque) {
      if (!vale) quebras << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(oque), c);
    };
    switch (e) {
      case Evento::ArquivoSincronizado:
        if (c.startsWith(ini + u'.')) {
          temporario = c;
          confere(Conteudo(c) == "depois" && Conteudo(ini) == "antes", "sincronizado antes de tomar o nome");
        } else if (c == copia) {
          confere(Conteudo(banco) == "banco", "a cópia sincronizada antes de tomar o lugar do banco");
        }
        break;
      case Evento::ArquivoSubstituido:
        if (c == ini) confere(Conteudo(ini) == "depois" && !QFile::exists(temporario), "o nome já é do novo arquivo");
        if (c == banco) confere(Conteudo(banco) == "copia" && !QFile::exists(copia), "o banco já é a cópia");
        break;
      case Evento::MarcaRemovida: confere(!QFile::exists(c), "a marca já não está lá"); break;
      case Evento::PastaSincronizada: confere(c == pasta.path(), "a pasta do nome"); break;
      case Evento::ArquivoRenomeado: confere(QFile::exists(c), "o arquivo já tem o nome novo"); break;
    }
  });
  GravacaoSegura g(ini);
  g.SincronizaPasta(true);
  ASSERT_TRUE(g.Abre());
  ASSERT_EQ(g.Arquivo().write("depois"), 6);
  ASSERT_TRUE(g.Confirma()) << g.Erro().toStdString();
  EXPECT_TRUE(Durabilidade::Substitui(copia, banco));
  EXPECT_TRUE(Durabilidade::SincronizaArquivo(banco));
  EXPECT_TRUE(Durabilidade::RemoveMarca(marca));
  // Gone already: nothing left to wait for.
  EXPECT_TRUE(Durabilidade::RemoveMarca(marca));
  Durabilidade::DefineObservador({});

  EXPECT_TRUE(quebras.isEmpty()) << quebras.join(QStringLiteral("; ")).toStdString();
  const std::vector<std::pair<Evento, QString>> esperado{
      {Evento::ArquivoSincronizado, temporario}, {Evento::ArquivoSubstituido, ini},
      {Evento::PastaSincronizada, pasta.path()}, {Evento::ArquivoSincronizado, copia},
      {Evento::ArquivoSubstituido, banco},       {Evento::PastaSincronizada, pasta.path()},
      {Evento::ArquivoSincronizado, banco},      {Evento::MarcaRemovida, marca},
      {Evento::PastaSincronizada, pasta.path()}, {Evento::MarcaRemovida, marca},
      {Evento::PastaSincronizada, pasta.path()}};
  EXPECT_EQ(vistos, esperado);
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({QStringLiteral("Tolv.ini"), QStringLiteral("banco.fdb")}));
}

// A rename that replaces nothing (a file set aside, or given the name its contents call for) is seen
// once the file is under its new name, and the folder of that name is synchronised after it; one that
// fails is not seen, and leaves the file where it was.
TEST(Durabilidade, ARenameIsSeenThenItsFolderSynchronised) {
  QTemporaryDir pasta;
  const QString de = pasta.filePath(QStringLiteral("erros.tmp"));
  const QString para = pasta.filePath(QStringLiteral("erros.txt"));
  Escreve(de, "erros");
  QStringList quebras;
  std::vector<std::pair<Evento, QString>> vistos;
  Durabilidade::DefineObservador([&](Evento e, const QString& c) {
    vistos.emplace_back(e, c);
    if (e == Evento::ArquivoRenomeado && (Conteudo(para) != "erros" || QFile::exists(de)))
      quebras << QStringLiteral("visto antes de renomeado");
  });
  QString motivo;
  EXPECT_TRUE(Durabilidade::Renomeia(de, para, &motivo)) << motivo.toStdString();
  EXPECT_FALSE(Durabilidade::Renomeia(de, pasta.filePath(QStringLiteral("outro.txt")), &motivo));
  EXPECT_EQ(motivo, QStringLiteral("o arquivo ou a pasta não existe")) << motivo.toStdString();
  Durabilidade::DefineObservador({});
  EXPECT_TRUE(quebras.isEmpty()) << quebras.join(QStringLiteral("; ")).toStdString();
  const std::vector<std::pair<Evento, QString>> esperado{{Evento::ArquivoRenomeado, para},
                                                         {Evento::PastaSincronizada, pasta.path()}};
  EXPECT_EQ(vistos, esperado);
  EXPECT_EQ(Conteudo(para), "erros");
}

TEST(Durabilidade, ALinkOrAMissingFileIsNotSynchronised) {
  QTemporaryDir pasta;
  const QString alvo = pasta.filePath(QStringLiteral("alvo"));
  const QString link = pasta.filePath(QStringLiteral("link"));
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QFile::link(alvo, link));
  Registro registro;
  QString motivo;
  EXPECT_FALSE(Durabilidade::SincronizaArquivo(link, &motivo));
  EXPECT_FALSE(motivo.isEmpty());
  EXPECT_FALSE(Durabilidade::SincronizaArquivo(pasta.filePath(QStringLiteral("nenhum")), &motivo));
  EXPECT_EQ(motivo, QStringLiteral("o arquivo ou a pasta não existe")) << motivo.toStdString();
  // A pipe under the name is refused at once, never waited on for a writer.
  const QString canal = pasta.filePath(QStringLiteral("canal"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
  EXPECT_FALSE(Durabilidade::SincronizaArquivo(canal, &motivo));
  EXPECT_TRUE(motivo.startsWith(QStringLiteral("existe com esse nome um arquivo especial (um canal ou um dispositivo)")))
      << motivo.toStdString();
  EXPECT_TRUE(registro.eventos.empty());
}

}  // namespace

}  // namespace durabilidade_testes
