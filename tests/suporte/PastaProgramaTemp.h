#pragma once

#include <QString>
#include <QStringList>

#include "suporte/QtGtest.h"
#include <QTemporaryDir>

// A fresh program folder for one test: DADOS/ and DADOS/TEMP, optionally with copies of the
// databases the build made. The program folder points at it while it lives. The copies have
// forced writes off and a small cache: the tests run faster and lose nothing worth keeping on a
// crash. What the copies come from is made once per process (a death test's child takes its
// parent's), or once per ctest run for every process of the run, and then copied by file.
class PastaProgramaTemp {
 public:
  explicit PastaProgramaTemp(bool comBancos = false);
  ~PastaProgramaTemp();

  QString caminho() const { return m_dir.path(); }
  QString dados() const { return m_dir.path() + "/DADOS"; }
  // Copies a shipped database (file name inside DADOS) into this folder's DADOS, under its own
  // name or another one.
  void copiaBanco(const QString& nome, const QString& destino = {}) const;
  // A preparation fills the data folder of `modelo` (a program folder of its own with the shipped
  // databases, the program pointing at it), from nothing but `argumentos` when it takes them: a
  // plain function (a lambda that captures is no preparation). It runs in a process of its own,
  // started for it: its files are all it hands back, and whatever else it leaves is gone in every
  // process, the one that asked for it too. Its connections are closed after it. A case reads what
  // it needs from the copied files.
  using Preparacao = void (*)(PastaProgramaTemp& modelo);
  using PreparacaoComArgumentos = void (*)(PastaProgramaTemp& modelo, const QStringList& argumentos);
  // Fills DADOS with the files of a data folder prepared once per process (under ctest, once per
  // run for all its processes) under `nome`: the name, the preparation and its arguments make the
  // folder.
  void copiaPreparada(const QString& nome, Preparacao prepara) const;
  void copiaPreparada(const QString& nome, PreparacaoComArgumentos prepara, const QStringList& argumentos) const;
  // A file made once per process (under ctest, once per run) under `nome`, a relative path, by
  // `faz`, which writes it to the path it is given and runs in a process of its own as a
  // preparation does.
  using Fabricacao = void (*)(const QString& arquivo);
  static QString arquivoPreparado(const QString& nome, Fabricacao faz);
  // Runs statements on a database of this folder (file name inside DADOS) through a connection
  // of its own, committed.
  void roda(const QString& arquivo, const QString& sql) const;
  // The first column of the first row of a query on a database of this folder, trimmed;
  // "<nenhuma>" when there is no row.
  QString le(const QString& arquivo, const QString& sql) const;
  // Switches forced writes off on a database file of a test.
  static void desligaEscritaForcada(const QString& arquivo);
  static QString bancosConstruidos();
  // The template of a test's temporary folder (for QTemporaryDir). A death test's child makes
  // its folders inside its parent's folder of models: the child dies without removing them, and
  // the parent removes that folder with all in it when it ends.
  static QString modeloPastaTemporaria();

 private:
  QTemporaryDir m_dir{modeloPastaTemporaria()};
};
