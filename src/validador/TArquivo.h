#pragma once

#include <QString>

#include <cstdint>

#include "logica/Aviso.h"
#include "validador/LeitorLinhas.h"
#include "validador/TPrimitivo.h"

// The file element: the declaration text file read line by line, with the file's own rule (the
// first line must be a header). The analysis reader and the import reader derive from it.
class TArquivo : public TPrimitivo {
 public:
  TArquivo(TArquivoDados& dados, const TabelaRegras& tabela);

  // Opens the file and starts the progress with its size. A missing file opens nothing and
  // answers true (the first read then finds no line); a file that cannot be opened asks whether
  // to try again (through the run's sink), and answers false when the user gives up.
  bool Abre(const QString& nome);
  // End of file; a read error is told to the run's sink ("Erro de acesso ao arquivo.") and ends it.
  bool Fim();
  void Fecha();
  bool Aberto() const { return m_leitor.Aberto(); }

  // -1 when the file cannot be found.
  static int64_t TamanhoArquivo(const QString& nome);
  // The file's first line, empty when the file does not exist; a read error asks `avisos` whether
  // to try again (unset: it gives up). Of a line longer than any record only its start is read.
  static void LePrimeiraLinha(const QString& nome, QString& texto, const Avisos& avisos);

  // The line read last is longer than any record: its text holds only its start.
  bool Longa() const { return m_leitor.Longa(); }

 protected:
  // The next line into the text, counted in the run (line number and progress); false at the end,
  // or on a read error, which is told to the run's sink ("erro"). A line longer than any record
  // is passed over to its end with the progress moving and the window's events processed.
  bool LeTexto(QString& texto);

  LeitorLinhas m_leitor;

 private:
  int64_t m_contadosAoPular = 0;
};
