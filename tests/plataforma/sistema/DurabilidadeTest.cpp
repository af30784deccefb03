#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/Durabilidade.h"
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

TEST(Durabilidade, EachStepIsSeenInTheOrderItHappened) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("banco.fdb"));
  const QString marca = pasta.filePath(QStringLiteral("banco.fdb.importando"));
  for (const QString& c : {arquivo, marca}) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
  }
  Registro registro;
  EXPECT_TRUE(Durabilidade::SincronizaArquivo(arquivo));
  EXPECT_TRUE(Durabilidade::RemoveMarca(marca));
  EXPECT_FALSE(QFile::exists(marca));
  // Gone already: nothing left to wait for.
  EXPECT_TRUE(Durabilidade::RemoveMarca(marca));
  const std::vector<std::pair<Evento, QString>> esperado{
      {Evento::ArquivoSincronizado, arquivo}, {Evento::MarcaRemovida, marca},     {Evento::PastaSincronizada, pasta.path()},
      {Evento::MarcaRemovida, marca},         {Evento::PastaSincronizada, pasta.path()}};
  EXPECT_EQ(registro.eventos, esperado);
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
